// SPDX-License-Identifier: GPL-3.0-or-later
// Files dropped onto the main window.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "ui/FormMain.h"

namespace karvel::ui {

namespace {

// The path of the one local file the drag carries, as the bytes of its
// address (a name need not be valid UTF-8); empty for anything else (several
// files, a web address, text).
std::string DroppedPath(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.first().isLocalFile()) return {};
  return QByteArray::fromPercentEncoding(urls.first().path(QUrl::FullyEncoded).toLatin1())
      .toStdString();
}

}  // namespace

namespace {

// A dropped savefile is only read from where it lies: the drop is a copy,
// so that the program it came from never takes it for a move and deletes it.
void AcceptAsCopy(QDropEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

}  // namespace

void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedPath(event->mimeData()).empty()) AcceptAsCopy(event);
}

void TFormMain::dragMoveEvent(QDragMoveEvent* event) {
  if (!DroppedPath(event->mimeData()).empty()) AcceptAsCopy(event);
}

void TFormMain::dropEvent(QDropEvent* event) {
  const std::string path = DroppedPath(event->mimeData());
  if (path.empty()) return;
  AcceptAsCopy(event);
  // Opened once the drop is over: the save question and the messages of the
  // open are modal boxes, and the program the file came from must not wait
  // for them.
  QTimer::singleShot(0, this, [this, path] { OpenDroppedFile(path); });
}

bool TFormMain::TakeFileDrag(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget == this || widget->window() != this) return false;
  auto* drag = static_cast<QDropEvent*>(event);
  if (DroppedPath(drag->mimeData()).empty()) return false;
  // A file dragged over a field that takes dropped text opens as a savefile
  // too, instead of becoming its path typed into the field.
  if (type == QEvent::Drop)
    dropEvent(drag);
  else
    AcceptAsCopy(drag);
  return true;
}

void TFormMain::OpenDroppedFile(const std::string& path) {
  if (File().SaveFileHandle() != -1) {
    MenuItemCloseClick();
    // The question was cancelled or the save failed: the file stays open.
    if (File().SaveFileHandle() != -1) return;
  }
  OpenPath(path);
  if (File().SaveFileHandle() != -1) LoadCharacter();
}

}  // namespace karvel::ui
