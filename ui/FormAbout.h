// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: logo, version, description, two swappable pictures, the
// author's lines and the home pages; the logo blinks while the box is open.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QFrame;
class QLabel;
class QMouseEvent;
class QPushButton;
class QTimer;

namespace karvel::ui {

class TFormAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TFormAbout(QWidget* parent = nullptr);

  // Finds and loads the fonts a box needs, ahead of the first box; a box
  // made later finds them ready. Called while the program waits anyway.
  static void Prepare();

  // Colours the logo blinks between: silver, and the palette's text colour
  // (black on a light desktop; light on a dark one, where black would vanish).
  static QColor Silver();
  QColor TextPhase() const;

  // The three quotations of the hot spot, numbered 1 to 3.
  static QString Quotation(int number);
  // Which quotation a press on the hot spot shows: 1 to 3, or 0 for none.
  // `buttons` is the state of all buttons during the press, including `button`.
  static int QuotationForPress(Qt::MouseButton button, Qt::MouseButtons buttons,
                               Qt::KeyboardModifiers modifiers, bool doubleClick);

  // Shows a quotation and returns when the user has closed it. By default an
  // information box with one OK button; replaceable so the box can be observed.
  std::function<void(const QString&)> showQuotation;

 public slots:
  void TimerLogoTimer();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void LabelDharmaWheelMouseDown(const QMouseEvent& event, bool doubleClick);
  void SwapPicture(QLabel* shown, QLabel* hidden);
  void SetLogoColour(const QColor& colour);
  // A label of plain text; `silent`: one that assistive technology passes over.
  QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, bool silent = false);
  QLabel* MakePicture(const char* name, int position, bool partner, int x, int y);

  QFrame* PanelTitle = nullptr;
  QLabel* LabelKarvel = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* LabelVersion = nullptr;
  QLabel* LabelBeta = nullptr;
  QLabel* LabelDharmaWheel = nullptr;
  QLabel* LabelDescription = nullptr;
  QLabel* LabelWindoze = nullptr;
  QLabel* ImageLeft = nullptr;
  QLabel* ImageLeftPartner = nullptr;
  QLabel* ImageRight = nullptr;
  QLabel* ImageRightPartner = nullptr;
  QLabel* LabelAuthor = nullptr;
  QLabel* LabelEMail = nullptr;
  QLabel* LabelPet = nullptr;
  QFrame* PanelURLs = nullptr;
  QPushButton* BitBtnOK = nullptr;
  QTimer* TimerLogo = nullptr;
  bool centred_ = false;
};

}  // namespace karvel::ui
