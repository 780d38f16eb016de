// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt generic plugin for the start-up benchmark: loaded into any Qt program
// by QT_QPA_GENERIC_PLUGINS=quitatfirstbox (with its folder on
// QT_PLUGIN_PATH), it ends the program as soon as the first dialog window
// (a message box, the About box) has been exposed and painted, and says
// which on stderr ("first box: " and its title). The editor
// and the bare window are measured to the same point without a line of
// their own code knowing about it.
#include <QEvent>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {

class FirstBoxWatch final : public QObject {
 public:
  explicit FirstBoxWatch(QObject* parent) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && !seen_) {
      auto* window = qobject_cast<QWindow*>(watched);
      if (window && window->type() == Qt::Dialog && window->isExposed()) {
        seen_ = true;
        // Queued: the expose is handled (the box painted and flushed) first.
        const QByteArray title = window->title().toUtf8();
        QTimer::singleShot(0, [title] {
          std::fprintf(stderr, "first box: %s\n", title.constData());
          std::fflush(nullptr);
          std::_Exit(0);
        });
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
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
