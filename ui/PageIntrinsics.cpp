// The "Intrinsics" page.
#include "ui/FormMain.h"
#include "ui/SheetKit.h"

namespace karvel::ui {

void BuildIntrinsicsPage(TFormMain& form, QWidget* page) {
  (void)form;
  MakeTitle(page, "LabelIntrinsics", "Intrinsics:", 8, 4);
  MakePanel(page, "PanelIntrinsics", QRect(8, 22, 593, 330));
}

}  // namespace karvel::ui
