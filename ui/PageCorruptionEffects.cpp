// The "Corruption Effects" page.
#include "ui/FormMain.h"
#include "ui/SheetKit.h"

namespace karvel::ui {

void BuildCorruptionEffectsPage(TFormMain& form, QWidget* page) {
  (void)form;
  MakeTitle(page, "LabelCorruptionEffects", "Corruption Effects:", 8, 4);
  MakePanel(page, "PanelCorruptionEffects", QRect(8, 22, 540, 340));
}

}  // namespace karvel::ui
