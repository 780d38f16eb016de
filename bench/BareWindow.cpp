// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up benchmark: the least a Qt Widgets program
// with a main window and a message box does. The window has a menu and a
// line of text (so that, like any window with words on it, it loads a
// font before its first drawing); it is shown, and at its first activation
// (as the editor shows its About box) a message box opens.
//   usage: karvel16_bare_window [WIDTH HEIGHT]   (default 617 x 480)
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace {

class BareWindow final : public QMainWindow {
 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && !activated_) {
      activated_ = true;
      QTimer::singleShot(0, this, [this] {
        QMessageBox::information(this, QStringLiteral("Bare"), QStringLiteral("A box."));
      });
    }
    return QMainWindow::event(event);
  }

 private:
  bool activated_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Quit"));
  window.setCentralWidget(new QLabel(QStringLiteral("A bare window.")));
  const QStringList args = app.arguments();
  const bool sized = args.size() == 3 && args[1].toInt() > 0 && args[2].toInt() > 0;
  window.resize(sized ? args[1].toInt() : 617, sized ? args[2].toInt() : 480);
  window.show();
  return app.exec();
}
