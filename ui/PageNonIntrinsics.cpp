// The "Non-Intrinsics" page.
#include "ui/FormMain.h"
#include "ui/SheetKit.h"

namespace karvel::ui {

void BuildNonIntrinsicsPage(TFormMain& form, QWidget* page) {
  (void)form;
  MakeTitle(page, "LabelNonIntrinsics", "Non-Intrinsics:", 8, 4);
  MakePanel(page, "PanelNonIntrinsics", QRect(8, 22, 520, 220));
}

}  // namespace karvel::ui
