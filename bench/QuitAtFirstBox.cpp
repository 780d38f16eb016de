// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt generic plugin for the start-up benchmark: loaded into any Qt program
// by QT_QPA_GENERIC_PLUGINS=quitatfirstbox (with its folder on
// QT_PLUGIN_PATH), it ends the program as soon as the first dialog window
// (a message box, the About box) has been exposed and painted, and says
// which on stderr ("first box: " and its title). With
// KARVEL16_QUIT_AT=window it ends the program at the first paint of its
// first main window instead ("first window: " its title and size). The
// editor and the bare window are measured to the same point without a line
// of their own code knowing about it.
#include <QEvent>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {

const auto kQuit = static_cast<QEvent::Type>(QEvent::registerEventType());

class FirstBoxWatch final : public QObject {
 public:
  explicit FirstBoxWatch(QObject* parent) : QObject(parent) {
    const char* at = std::getenv("KARVEL16_QUIT_AT");
    mainWindow_ = at != nullptr && QByteArray(at) == "window";
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() != kQuit) return QObject::event(event);
    std::fprintf(stderr, "%s\n", what_.constData());
    std::fflush(nullptr);
    std::_Exit(0);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && !seen_) {
      auto* window = qobject_cast<QWindow*>(watched);
      const Qt::WindowType wanted = mainWindow_ ? Qt::Window : Qt::Dialog;
      if (window && window->type() == wanted && window->isExposed()) {
        seen_ = true;
        // Queued: the expose is handled (the window painted and flushed)
        // first. At high priority: ahead of what the program itself posts
        // while it handles the same event.
        what_ = mainWindow_ ? "first window: " + window->title().toUtf8() + " " +
                                  QByteArray::number(window->width()) + "x" +
                                  QByteArray::number(window->height())
                            : "first box: " + window->title().toUtf8();
        QCoreApplication::postEvent(this, new QEvent(kQuit), Qt::HighEventPriority);
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool mainWindow_ = false;
  bool seen_ = false;
  QByteArray what_;
};

}  // namespace

class QuitAtFirstBoxPlugin final : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "QuitAtFirstBox.json")
 public:
  QObject* create(const QString& key, const QString& /*parameters*/) override {
    if (key.compare(QLatin1String("quitatfirstbox"), Qt::CaseInsensitive) != 0) return nullptr;
    auto* watch = new FirstBoxWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
    return watch;
  }
};

#include "QuitAtFirstBox.moc"
