// SPDX-License-Identifier: GPL-3.0-or-later
// The open file as the desktop sees it: its name in the title, and a bar
// that says at once when another program (the game) changed or replaced
// the file while it is open here, without waiting for a Save.
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ui/FormMain.h"
#include "ui/Translate.h"

namespace karvel::ui {

namespace {

// How long the bar waits for a burst of changes (a game writes a file in
// many pieces) to end before it looks.
constexpr int kSettleMs = 150;

QString LocalName(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace

void TFormMain::BuildDiskBar(QWidget* place) {
  auto* row = new QHBoxLayout(place);
  row->setContentsMargins(8, 2, 8, 2);
  PanelChangedOnDisk = new QFrame(place);
  PanelChangedOnDisk->setObjectName(QStringLiteral("PanelChangedOnDisk"));
  PanelChangedOnDisk->setFrameShape(QFrame::StyledPanel);
  PanelChangedOnDisk->setAutoFillBackground(true);
  PanelChangedOnDisk->setBackgroundRole(QPalette::ToolTipBase);
  auto* bar = new QHBoxLayout(PanelChangedOnDisk);
  bar->setContentsMargins(6, 0, 2, 0);
  auto* text = new QLabel(Sheet::tr("The file changed on disk (the game may have saved it)"),
                          PanelChangedOnDisk);
  text->setObjectName(QStringLiteral("LabelChangedOnDisk"));
  text->setForegroundRole(QPalette::ToolTipText);
  text->setTextFormat(Qt::PlainText);
  ButtonReloadChanged = new QPushButton(Sheet::tr("&Reload"), PanelChangedOnDisk);
  ButtonReloadChanged->setObjectName(QStringLiteral("ButtonReloadChanged"));
  ButtonKeepEditing = new QPushButton(Sheet::tr("&Keep editing"), PanelChangedOnDisk);
  ButtonKeepEditing->setObjectName(QStringLiteral("ButtonKeepEditing"));
  for (QPushButton* b : {ButtonReloadChanged, ButtonKeepEditing}) b->setAutoDefault(false);
  bar->addWidget(text, 1);
  bar->addWidget(ButtonReloadChanged);
  bar->addWidget(ButtonKeepEditing);
  row->addStretch(1);
  row->addWidget(PanelChangedOnDisk);
  PanelChangedOnDisk->hide();
  connect(ButtonReloadChanged, &QPushButton::clicked, this, [this] {
    PanelChangedOnDisk->hide();
    if (file_.IsOpen()) ReloadFromDisk();
  });
  connect(ButtonKeepEditing, &QPushButton::clicked, PanelChangedOnDisk, &QWidget::hide);

  watcher_ = new QFileSystemWatcher(this);
  diskTimer_ = new QTimer(this);
  diskTimer_->setSingleShot(true);
  diskTimer_->setInterval(kSettleMs);
  connect(diskTimer_, &QTimer::timeout, this, &TFormMain::LookAtDisk);
  connect(watcher_, &QFileSystemWatcher::fileChanged, diskTimer_, qOverload<>(&QTimer::start));
  // A file saved by rename is a new file in the folder: the folder tells.
  connect(watcher_, &QFileSystemWatcher::directoryChanged, diskTimer_, qOverload<>(&QTimer::start));
}

void TFormMain::WatchFile() {
  UnwatchFile();
  if (!file_.IsOpen()) return;
  const QString path = LocalName(file_.SaveFileName());
  watcher_->addPath(path);
  watcher_->addPath(QFileInfo(path).absolutePath());
}

void TFormMain::UnwatchFile() {
  diskTimer_->stop();
  const QStringList watched = watcher_->files() + watcher_->directories();
  if (!watched.isEmpty()) watcher_->removePaths(watched);
  PanelChangedOnDisk->hide();
}

void TFormMain::LookAtDisk() {
  if (!file_.IsOpen()) return;
  // The file as its path names it now: a file that was renamed over the
  // old one is watched from here on.
  const QString path = LocalName(file_.SaveFileName());
  if (!watcher_->files().contains(path) && QFileInfo::exists(path)) watcher_->addPath(path);
  // What this editor saved itself is what it loaded now: no news.
  const DiskState state = file_.CheckDisk();
  if (state == DiskState::Changed || state == DiskState::Replaced || state == DiskState::Deleted)
    PanelChangedOnDisk->show();
}

void TFormMain::UpdateTitle() {
  if (!file_.IsOpen()) {
    setWindowFilePath(QString());
    setWindowTitle(QStringLiteral("Karvel-16"));
    setWindowModified(false);
    return;
  }
  const QString path = LocalName(file_.SaveFileName());
  setWindowFilePath(QFileInfo(path).absoluteFilePath());
  // "[*]" is where the desktop's modified mark goes.
  setWindowTitle(QStringLiteral("Karvel-16 - ") + OneLineText(QFileInfo(path).fileName()) +
                 QStringLiteral("[*]"));
}

}  // namespace karvel::ui
