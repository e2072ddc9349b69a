/*
 * Turns the match screens' advertising requests into reflected operations, called by name on the
 * ad layer. The layer is searched for among the app's behaviours on each request and no pointer is
 * kept, so it may appear or vanish between calls.
 */
#include "rules/ad_layer.h"

#include "platform/app.h"
#include "platform/behaviour.h"

namespace pawnrise::rules::ads {
namespace {

Behaviour* layer(App& app) {
  for (Behaviour* b : app.behaviours())
    if (b->class_info().name == "AdsManager2022") return b;
  return nullptr;
}

void call(App& app, const char* op, const Value& arg = {}) {
  if (Behaviour* b = layer(app)) b->call_op(op, arg);
}

}  // namespace

void destroy_all_banners(App& app) {
  call(app, "Destroy_All_Banners");
}
void destroy_banner(App& app) {
  call(app, "Destroy_Banners_All");
}
void destroy_adaptive(App& app) {
  call(app, "Destroy_Adaptive_All");
}
void banner(App& app, const std::string& position) {
  call(app, "Call_Banner_All", position);
}
void adaptive(App& app, const std::string& position) {
  call(app, "Call_Adaptive_All", position);
}
void interstitial_dialogues(App& app) {
  call(app, "Call_Interstitial_Dialogues_All");
}

bool interstitial_gameplay(App& app) {
  Behaviour* b = layer(app);
  if (!b) return false;
  const FieldInfo* f = b->class_info().field("interstitial_Gameplay");
  if (!f || !f->get) return false;
  const Value v = f->get(*b);
  // get_if gives null when the field holds another type, so a missing layer, field, getter or bool
  // reads as false.
  const bool* flag = std::get_if<bool>(&v);
  return flag && *flag;
}

}  // namespace pawnrise::rules::ads
