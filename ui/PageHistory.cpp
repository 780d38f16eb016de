// The "History" page.
#include "ui/FormMain.h"
#include "ui/SheetKit.h"

namespace karvel::ui {

void BuildHistoryPage(TFormMain& form, QWidget* page) {
  (void)form;
  MakeTitle(page, "LabelHistory", "History:", 8, 4);
  MakePanel(page, "PanelHistory", QRect(8, 22, 593, 220));
}

}  // namespace karvel::ui
