// The "Some Achievements & Exploration Mode" page.
#include "ui/FormMain.h"
#include "ui/SheetKit.h"

namespace karvel::ui {

void BuildAchievementsPage(TFormMain& form, QWidget* page) {
  (void)form;
  MakeTitle(page, "LabelSomeAchievements", "Some Achievements:", 8, 4);
  MakePanel(page, "PanelSomeAchievements", QRect(8, 22, 330, 200));
  MakeTitle(page, "LabelExplorationMode", "Exploration Mode:", 348, 4);
  MakePanel(page, "PanelExplorationMode", QRect(348, 22, 253, 70));
}

}  // namespace karvel::ui
