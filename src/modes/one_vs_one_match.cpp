#include "modes/one_vs_one_match.h"

#include "game/wallet.h"
#include "platform/app.h"
#include "platform/prefs.h"

namespace pawnrise::modes {

void ProfilePIc_Name::on_start() {
  PrefStore& prefs = app().prefs();
  // Without a drawn opponent the lookup finds no picture and the card stays as laid out.
  show_on_card(app(), Opponent_NameText, OpponentProfile_Pic, prefs.get_text(keys::Opponent_Name),
               opponent_picture(prefs.get_text(keys::Opponent_Pic)));
}

void One_Vs_One_Ludo_Dice::capture_mode(rules::MatchSnapshot& s) const {
  s.fee_paid = static_cast<int>(game::kOneVsOne.fee);
  capture_card<ProfilePIc_Name>(app(), s);
  capture_replies(s);
}

void One_Vs_One_Ludo_Dice::restore_mode(const rules::MatchSnapshot& s) {
  restore_card<ProfilePIc_Name>(app(), s);
  restore_replies(s);
}

}  // namespace pawnrise::modes
