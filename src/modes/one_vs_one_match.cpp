#include "modes/one_vs_one_match.h"

#include "platform/app.h"
#include "platform/prefs.h"

namespace pawnrise::modes {

void ProfilePIc_Name::on_start() {
  PrefStore& prefs = app().prefs();
  // Without a drawn opponent the lookup finds no picture and the card stays as laid out.
  show_on_card(app(), Opponent_NameText, OpponentProfile_Pic, prefs.get_text(keys::Opponent_Name),
               opponent_picture(prefs.get_text(keys::Opponent_Pic)));
}

}  // namespace pawnrise::modes
