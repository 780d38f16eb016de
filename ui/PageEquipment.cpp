// The "Equipment" page.
#include "ui/FormMain.h"
#include "ui/SheetKit.h"

namespace karvel::ui {

void BuildEquipmentPage(TFormMain& form, QWidget* page) {
  (void)form;
  MakeTitle(page, "LabelEquipment", "Equipment:", 8, 4);
  MakePanel(page, "PanelEquipment", QRect(8, 22, 480, 340));
}

}  // namespace karvel::ui
