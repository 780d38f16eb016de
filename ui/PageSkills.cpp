// The "Skills & Spells" page.
#include "ui/FormMain.h"
#include "ui/SheetKit.h"

namespace karvel::ui {

void BuildSkillsPage(TFormMain& form, QWidget* page) {
  (void)form;
  MakeTitle(page, "LabelSkills", "Skills:", 8, 4);
  MakePanel(page, "PanelSkills", QRect(8, 22, 290, 60));
  MakeTitle(page, "LabelSpells", "Spells:", 8, 92);
  MakePanel(page, "PanelSpells", QRect(8, 110, 593, 90));
  MakeTitle(page, "LabelWeaponSkills", "Weapon Skills:", 308, 4);
  MakePanel(page, "PanelWeaponSkills", QRect(308, 22, 293, 60));
}

}  // namespace karvel::ui
