// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up benchmark: the least a Qt Widgets program
// with a main window and a message box does. The window is shown, and at its
// first activation (as the editor shows its About box) a message box opens.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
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
  window.resize(617, 480);
  window.show();
  return app.exec();
}
