// The "Equipment" page.
#include "ui/EquipmentPage.h"
#include "ui/FormMain.h"

namespace karvel::ui {

void BuildEquipmentPage(TFormMain& form, QWidget* page) {
  auto* equipment = new TEquipmentPage(form, page);
  // Every edit is stored at once, so there is nothing to collect on Save.
  form.RegisterSection(Section::Equipment, [equipment] { equipment->Show(); });
}

}  // namespace karvel::ui
