// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FormAbout.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "savefile/Settings.h"
#include "ui/Access.h"
#include "ui/Artwork.h"
#include "ui/Scaling.h"
#include "ui/TextFit.h"
#include "ui/Translate.h"

namespace karvel::ui {
namespace {

// The About box is built once, in the constructor, at fixed design pixels and then handed to the
// scaling and text fitting helpers. Its fonts come from a cache that Prepare can fill ahead of
// time. While the box lives, a timer flips the logo between two colours. Mouse presses on a small
// spot in the logo and double clicks on the pictures arrive through the event filter, which either
// shows a quotation through a replaceable callback or swaps a picture with its hidden partner.
constexpr int ClientWidth = 369;
constexpr int ClientHeight = 338;
constexpr int LogoInterval = 375;
constexpr int BoxPoints = 8;
constexpr int LinePoints = 10;
// The lines between the two pictures, and the panel of the home pages.
constexpr int PictureMargin = 14;
// The pictures are 32 wide, so the left one covers 14 to 46 and a line starts 4 pixels after it,
// at 50. With a width of 369 - 100 = 269 the line ends at 319, 4 pixels before the right picture
// at 323.
constexpr int LineLeft = PictureMargin + 32 + 4;
constexpr int LineWidth = ClientWidth - 2 * LineLeft;
constexpr int UrlsWidth = 206;

// Both FindFonts, which measures this text, and the constructor, which shows it, take it from
// here, so the font is fitted to the very words on the label. The author line works the same way.
QString DescriptionText() {
  return Sheet::tr("An editor for Orvane 0.9.9 G13, G14, G15 & G16pr2 characters");
}
QString AuthorText() {
  return Sheet::tr("Written by the Karvel-16 developers");
}

QFont PointFont(const QFont& base, int points) {
  QFont font = base;
  font.setPointSize(points);
  return font;
}

// The font itself when the text fits the width, else its condensed face.
QFont FittingFont(const QFont& font, const QString& text, int width) {
  // Tries the normal face, then two narrower ones. The narrowest is returned even when the text is
  // still too wide, so a caller can't take a fit for granted.
  if (QFontMetrics(font).horizontalAdvance(text) <= width) return font;
  QFont condensed = font;
  condensed.setStretch(QFont::SemiCondensed);
  if (QFontMetrics(condensed).horizontalAdvance(text) <= width) return condensed;
  condensed.setStretch(QFont::Condensed);
  return condensed;
}

// Exocet when it is installed, else the most decorative serif at hand.
QFont LogoFont(int pixels, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Exocet"), QStringLiteral("URW Bookman"), QStringLiteral("P052"),
                    QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
  font.setStyleHint(QFont::Serif);
  // The logo's few letters are all in the chosen face: no other font is
  // looked for to stand in for missing ones (a costly search at start-up).
  font.setStyleStrategy(QFont::NoFontMerging);
  // Pixels rather than points keep the logo in step with the panel, whose design size is in pixels
  // too.
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The fonts of the box, found and measured once for the font the box starts
// from: finding a font and measuring text in it is most of what making the
// box costs. Each font keeps its font engines loaded for the next box.
struct BoxFonts {
  // Also the key of the cache: FontsFor compares it with the font it is asked for.
  QFont base;  // the box's own font, which the others follow
  QFont logo;
  QFont digits;
  QFont description;
  QFont author;
  QFont email;
  QFont urls;
};

// Widths here are design pixels, measured before ScaleBox runs. Each is a little less than the
// label it is for: the description is fitted to 361 in a label of 369, a home page to 198 in a
// label of 200.
BoxFonts FindFonts(const QFont& base) {
  BoxFonts fonts;
  fonts.base = base;
  fonts.logo = LogoFont(60, false);
  fonts.digits = LogoFont(21, true);
  // The logo's faces are loaded now, as the description's are by fitting.
  QFontMetrics(fonts.logo).horizontalAdvance(QStringLiteral("Karvel"));
  QFontMetrics(fonts.digits).horizontalAdvance(QStringLiteral("16"));
  fonts.description = FittingFont(PointFont(base, LinePoints), DescriptionText(), ClientWidth - 8);
  fonts.author = FittingFont(PointFont(base, LinePoints), AuthorText(), LineWidth);
  fonts.email = FittingFont(base, QString::fromLatin1(settings::AuthorEmail), LineWidth);
  // One font for all three home pages, narrow enough for the longest.
  const QFontMetrics metrics(base);
  // Starts empty, with a width of 0, so the first page with any width replaces it. Pages are
  // compared by drawn width, since in a proportional font the one with more letters may be the
  // narrower.
  QString longest;
  for (const char* page : {settings::HomePage1, settings::HomePage2, settings::HomePage3})
    if (metrics.horizontalAdvance(QString::fromLatin1(page)) > metrics.horizontalAdvance(longest))
      longest = QString::fromLatin1(page);
  fonts.urls = FittingFont(base, longest, UrlsWidth - 8);
  return fonts;
}

const BoxFonts& FontsFor(const QFont& base) {
  // Kept to the end of the program, like the font engines it holds.
  static BoxFonts* kept = nullptr;
  // One set of fonts is kept. Asking for another base font deletes it, so a reference from an
  // earlier call is good only until then; the constructor holds one while it builds the box and
  // must not ask for a different font meanwhile.
  if (!kept || kept->base != base) {
    delete kept;
    kept = new BoxFonts(FindFonts(base));
  }
  return *kept;
}

// The box's own font: the application's, at 8 points.
QFont BoxFont(const QFont& application) {
  return PointFont(application, BoxPoints);
}

// WindowText is the role a QLabel draws its text in, and the one TimerLogoTimer reads back to
// learn the current colour.
void SetTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

QFrame* MakePanel(QWidget* parent, const char* name, const QRect& geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(2);
  panel->setGeometry(geometry);
  return panel;
}

}  // namespace

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormAbout"));
  setWindowTitle(Sheet::tr("About Karvel-16"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(ClientWidth, ClientHeight);
  // The 8 point font is set before any child exists, and the cache is asked with the font the box
  // then really has. If that equals the one Prepare used, nothing is searched again.
  setFont(BoxFont(font()));
  const BoxFonts& fonts = FontsFor(font());
  setModal(true);

  // The default is set here, so a replacement has to be assigned after construction. The message
  // box is modal: the call returns once the user has closed it.
  showQuotation = [this](const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Karvel-16"), text, QMessageBox::Ok,
                    this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  };

  // Title panel: the logo with its "16", the version and two hot spots.
  constexpr int PanelWidth = 330;
  constexpr int PanelHeight = 89;
  PanelTitle = MakePanel(this, "PanelTitle",
                         QRect((ClientWidth - PanelWidth) / 2, 8, PanelWidth, PanelHeight));

  LabelKarvel = MakeLabel(PanelTitle, "LabelKarvel", QStringLiteral("Karvel"));
  LabelKarvel->setFont(fonts.logo);
  LabelKarvel->setAlignment(Qt::AlignCenter);
  Label16 = MakeLabel(PanelTitle, "Label16", QStringLiteral("1\n6"), true);
  Label16->setFont(fonts.digits);
  Label16->setAlignment(Qt::AlignCenter);
  // The logo is read as the program's name, its "16" with it.
  LabelKarvel->setAccessibleName(QStringLiteral("Karvel-16"));
  {
    // Logo and digits are centred as one group. With widths of 200 and 20 the group starts at (330
    // - 220) / 2 = 55 and the digits at 255. The digits stand one above the other, so their label
    // is as wide as one digit and two lines high, centred on the logo's height.
    const QFontMetrics logo(LabelKarvel->font());
    const QFontMetrics digits(Label16->font());
    const int logoWidth = logo.horizontalAdvance(LabelKarvel->text()) + 4;
    const int logoHeight = logo.height();
    const int digitsWidth = digits.horizontalAdvance(QStringLiteral("6")) + 4;
    const int digitsHeight = 2 * digits.lineSpacing();
    const int left = (PanelWidth - logoWidth - digitsWidth) / 2;
    const int top = -3;  // the font's internal leading leaves room above the capitals
    LabelKarvel->setGeometry(left, top, logoWidth, logoHeight);
    Label16->setGeometry(left + logoWidth, top + (logoHeight - digitsHeight) / 2, digitsWidth,
                         digitsHeight);
  }

  // Kept apart from the version text because its own width is needed below. The hot spot is
  // measured back from the end of the line, so a translation has to keep %2 last.
  const QString beta = Sheet::tr("(alpha)");
  LabelVersion = MakeLabel(
      PanelTitle, "LabelVersion",
      Sheet::tr("Version %1 %2").arg(QString::fromLatin1(settings::ProgramVersion), beta));
  LabelVersion->setAlignment(Qt::AlignCenter);
  LabelVersion->setGeometry(4, PanelHeight - 22, PanelWidth - 8, 18);
  {
    // The beta hot spot covers the "(alpha)" at the end of the version line.
    const QFontMetrics metrics(LabelVersion->font());
    const int textWidth = metrics.horizontalAdvance(LabelVersion->text());
    const int betaWidth = metrics.horizontalAdvance(beta);
    // Right end of a centred text: label start plus half of label width and text width together.
    // With x = 4, width 322 and a text of 100 this is 4 + 211 = 215; the text runs from 115 to
    // 215.
    const int right = LabelVersion->x() + (LabelVersion->width() + textWidth) / 2;
    LabelBeta = MakeLabel(PanelTitle, "LabelBeta", QString());
    LabelBeta->setGeometry(right - betaWidth, LabelVersion->y(), betaWidth, LabelVersion->height());
    LabelBeta->setToolTip(Sheet::tr("Alpha (highly unstable)"));
  }

  // An 8 by 10 spot at the middle of the logo, placed from the logo's geometry, which must be set
  // before this. Made after the logo label, it lies above it and gets the mouse first.
  LabelDharmaWheel = MakeLabel(PanelTitle, "LabelDharmaWheel", QString(), true);
  LabelDharmaWheel->setGeometry(LabelKarvel->geometry().center().x() - 4,
                                LabelKarvel->geometry().center().y() - 5, 8, 10);
  LabelDharmaWheel->installEventFilter(this);
  SetLogoColour(Silver());

  // Description and platform note.
  LabelDescription = MakeLabel(this, "LabelDescription", DescriptionText());
  LabelDescription->setFont(fonts.description);
  LabelDescription->setAlignment(Qt::AlignCenter);
  LabelDescription->setGeometry(0, 106, ClientWidth, 20);
  LabelWindoze = MakeLabel(this, "LabelWindoze", Sheet::tr("(for Windoze 3.1+)"));
  LabelWindoze->setAlignment(Qt::AlignCenter);
  LabelWindoze->setGeometry(0, 126, ClientWidth, 16);

  // The two picture positions, each a first picture over its hidden partner.
  constexpr int PictureTop = 152;
  // Partners share a position and a rectangle, and one of the two is visible at a time.
  ImageLeft = MakePicture("ImageLeft", AboutPositionLeft, false, PictureMargin, PictureTop);
  ImageLeftPartner =
      MakePicture("ImageLeftPartner", AboutPositionLeft, true, PictureMargin, PictureTop);
  ImageRight = MakePicture("ImageRight", AboutPositionRight, false,
                           ClientWidth - PictureMargin - 32, PictureTop);
  ImageRightPartner = MakePicture("ImageRightPartner", AboutPositionRight, true,
                                  ClientWidth - PictureMargin - 32, PictureTop);

  // Author, e-mail and the pet's hot spot at the end of the author line.
  // The lines stay between the two pictures so that they never cover them.
  LabelAuthor = MakeLabel(this, "LabelAuthor", AuthorText());
  LabelAuthor->setFont(fonts.author);
  LabelAuthor->setAlignment(Qt::AlignCenter);
  LabelAuthor->setGeometry(LineLeft, 154, LineWidth, 20);
  LabelEMail = MakeLabel(this, "LabelEMail", QString::fromLatin1(settings::AuthorEmail));
  LabelEMail->setFont(fonts.email);
  LabelEMail->setAlignment(Qt::AlignCenter);
  LabelEMail->setGeometry(LineLeft, 174, LineWidth, 16);
  {
    // Same reckoning as for the version line, in the author label's own fitted font; measured in
    // another font the spot would miss the end of the line.
    const QFontMetrics metrics(LabelAuthor->font());
    const int textWidth = metrics.horizontalAdvance(LabelAuthor->text());
    const int right = LabelAuthor->x() + (LabelAuthor->width() + textWidth) / 2;
    const int petWidth = metrics.horizontalAdvance(QStringLiteral("developers"));
    LabelPet = MakeLabel(this, "LabelPet", QString());
    LabelPet->setGeometry(right - petWidth, LabelAuthor->y(), petWidth, LabelAuthor->height());
    LabelPet->setToolTip(Sheet::tr("...and the cat who sat on the keyboard"));
  }

  // Home pages, plain text.
  constexpr int UrlsHeight = 65;
  PanelURLs = MakePanel(this, "PanelURLs",
                        QRect((ClientWidth - UrlsWidth) / 2, 202, UrlsWidth, UrlsHeight));
  const char* const pages[] = {settings::HomePage1, settings::HomePage2, settings::HomePage3};
  for (int i = 0; i < 3; ++i) {
    const QByteArray name = "LabelURL" + QByteArray::number(i + 1);
    QLabel* url = MakeLabel(PanelURLs, name.constData(), QString::fromLatin1(pages[i]));
    url->setFont(fonts.urls);
    url->setAlignment(Qt::AlignCenter);
    // Rows start at 5, 23 and 41 and the last ends at 59, inside the panel's 65.
    url->setGeometry(3, 5 + i * 18, UrlsWidth - 6, 18);
  }

  BitBtnOK = new QPushButton(OkGlyph(), Sheet::tr("OK"), this);
  BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
  BitBtnOK->setGeometry((ClientWidth - 73) / 2, 290, 73, 25);
  BitBtnOK->setDefault(true);
  BitBtnOK->setAutoDefault(true);
  connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
  BitBtnOK->setFocus();

  TimerLogo = new QTimer(this);
  TimerLogo->setObjectName(QStringLiteral("TimerLogo"));
  TimerLogo->setInterval(LogoInterval);
  connect(TimerLogo, &QTimer::timeout, this, &TFormAbout::TimerLogoTimer);
  TimerLogo->start();
  // Every control must exist and have its design geometry by now; one created after these calls
  // would not be there for them to handle.
  ScaleBox(this, QSize(ClientWidth, ClientHeight));
  FitTexts(this);
  NameControlsForAccess(this);
}

// Builds the font exactly as the constructor does, from the application's font for dialogs. Were
// the two to differ, the first box would throw this set away and search again.
void TFormAbout::Prepare() {
  FontsFor(BoxFont(QApplication::font("QDialog")));
}

QColor TFormAbout::Silver() {
  return QColor(192, 192, 192);
}
// Asks the box's palette, not the logo's: the logo's own text colour is overwritten at each blink.
QColor TFormAbout::TextPhase() const {
  return palette().color(QPalette::WindowText);
}

QString TFormAbout::Quotation(int number) {
  switch (number) {
    case 1:
      return Sheet::tr(
          "Save before the stairs, save before the door;\n"
          "the dungeon keeps no spare copy of you.\n"
          "\n"
          "(scratched into an old diskette box)");
    case 2:
      return Sheet::tr(
          "The stairs lead down and the torches burn low,\n"
          "the goblins are many, the healers are slow;\n"
          "luck is the one stat no editor can grow.");
    case 3:
      return Sheet::tr(
          "A hero is more than a file full of numbers,\n"
          "but the numbers come in handy\n"
          "the day the dragon wakes from its slumbers.");
    // Any other number gives an empty text.
    default:
      return {};
  }
}

// The middle button gives 1 whatever the keys. The left button gives 1 with exactly Shift and Ctrl
// held, no other button down and no double click, and otherwise 2: Shift+Ctrl+Left with the right
// button also down gives 2. Keys such as the keypad flag are masked out first.
int TFormAbout::QuotationForPress(Qt::MouseButton button, Qt::MouseButtons buttons,
                                  Qt::KeyboardModifiers modifiers, bool doubleClick) {
  const Qt::KeyboardModifiers keys =
      modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool shiftCtrlLeft = keys == (Qt::ShiftModifier | Qt::ControlModifier) &&
                             buttons == Qt::LeftButton && !doubleClick;
  if (button == Qt::MiddleButton || shiftCtrlLeft) return 1;
  if (button == Qt::LeftButton) return 2;
  if (button == Qt::RightButton) return 3;
  return 0;
}

void TFormAbout::TimerLogoTimer() {
  // Only the logo's colour is looked at; the "16" follows it.
  const QColor current = LabelKarvel->palette().color(QPalette::WindowText);
  // The label's palette is the only record of the phase, so no flag can get out of step with it.
  // At 375 ms a tick, a full cycle takes 750 ms.
  SetLogoColour(current == Silver() ? TextPhase() : Silver());
}

bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  // The type is tested before the cast, as the filter sees events of all kinds. Returning true
  // ends the event here, so neither the label nor the box handles the press as well.
  if (watched == LabelDharmaWheel && press) {
    LabelDharmaWheelMouseDown(static_cast<QMouseEvent&>(*event),
                              type == QEvent::MouseButtonDblClick);
    return true;
  }
  if (type == QEvent::MouseButtonDblClick &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // A hidden label gets no mouse events, so the one watched is the one on show and its partner
    // is the one to bring up.
    if (watched == ImageLeft) {
      SwapPicture(ImageLeft, ImageLeftPartner);
      return true;
    }
    if (watched == ImageLeftPartner) {
      SwapPicture(ImageLeftPartner, ImageLeft);
      return true;
    }
    if (watched == ImageRight) {
      SwapPicture(ImageRight, ImageRightPartner);
      return true;
    }
    if (watched == ImageRightPartner) {
      SwapPicture(ImageRightPartner, ImageRight);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Centres the box on its first showing; later ones leave it where the user put it. The base class
// goes first because QDialog chooses a place of its own, which this replaces. The frame is
// centred, title bar included, and move() expects the frame's corner.
void TFormAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!centred_) {
    centred_ = true;
    if (const QScreen* where = screen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(where->availableGeometry().center());
      move(frame.topLeft());
    }
  }
}

void TFormAbout::LabelDharmaWheelMouseDown(const QMouseEvent& event, bool doubleClick) {
  const int number =
      QuotationForPress(event.button(), event.buttons(), event.modifiers(), doubleClick);
  // Testing the callback matters: calling an empty std::function throws.
  if (number != 0 && showQuotation) showQuotation(Quotation(number));
}

// The null pixmap marks a partner not yet drawn. At the first double click on ImageLeft, hidden is
// ImageLeftPartner, so the left partner picture is drawn; on the way back ImageLeft already has
// its pixmap and is just shown.
void TFormAbout::SwapPicture(QLabel* shown, QLabel* hidden) {
  if (hidden->pixmap().isNull()) {
    const bool left = hidden == ImageLeft || hidden == ImageLeftPartner;
    const bool partner = hidden == ImageLeftPartner || hidden == ImageRightPartner;
    hidden->setPixmap(AboutPicture(left ? AboutPositionLeft : AboutPositionRight, partner));
  }
  shown->hide();
  hidden->show();
}

void TFormAbout::SetLogoColour(const QColor& colour) {
  SetTextColour(LabelKarvel, colour);
  SetTextColour(Label16, colour);
}

QLabel* TFormAbout::MakeLabel(QWidget* parent, const char* name, const QString& text, bool silent) {
  auto* label = silent ? new TSilentLabel(parent) : new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  // Plain text is set explicitly, since a QLabel otherwise guesses the format and may read a text
  // as markup.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  return label;
}

QLabel* TFormAbout::MakePicture(const char* name, int position, bool partner, int x, int y) {
  QLabel* picture = MakeLabel(this, name, QString());
  // A hidden partner is drawn when it is first swapped in.
  if (!partner) picture->setPixmap(AboutPicture(position, partner));
  picture->setToolTip(AboutPictureToolTip(position, partner));
  picture->setGeometry(x, y, 32, 32);
  // Mouse events of a picture reach SwapPicture through this filter alone.
  picture->installEventFilter(this);
  picture->setVisible(!partner);
  return picture;
}

}  // namespace karvel::ui
