/*
 * Checks how a Describer builds a class's table of named fields and operations, and that call_op
 * runs the right entry of it. One test gives two small controllers the same base description, lets
 * one of them swap an operation, and calls both by name. The other hands short description
 * functions straight to a Describer and watches for an EngineError, so it needs no App and no
 * object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/app.h"
#include "platform/behaviour.h"
#include "platform/error.h"

// Every name of a controller's description stands for one thing: a button or a script that
// names an operation runs the one the controller means, a derived mode's own included.

namespace pawnrise {
namespace {

// A mode with a result of its own, under the name its base gave the result.
template <class Self>
class BaseMode : public Controller<Self> {
 public:
  // A derived mode has to call this from its own describe. The Describer is typed on the derived
  // class, while the pointers name members of this base.
  static void describe_base(Describer<Self>& d) {
    d.field("wins", &BaseMode::wins).op("Check_For_Winning", &BaseMode::Check_For_Winning);
    d.op("Roll", &BaseMode::Roll);
  }
  void Check_For_Winning() { result = "base"; }
  void Roll() { ++rolls; }
  int wins = 0;
  int rolls = 0;
  std::string result;
};

// The control case: it adds nothing, so the name must still run the base's operation.
class PlainMode : public BaseMode<PlainMode> {
 public:
  static constexpr const char* kClassName = "PlainMode";
  static void describe(Describer<PlainMode>& d) { describe_base(d); }
};

class OwnResultMode : public BaseMode<OwnResultMode> {
 public:
  static constexpr const char* kClassName = "OwnResultMode";
  static void describe(Describer<OwnResultMode>& d) {
    describe_base(d);
    // Has to come after describe_base, since replacing a name not yet described is refused, and a
    // plain op under the same name would be refused as a duplicate.
    d.replace_op("Check_For_Winning", &OwnResultMode::own_result);
  }
  // Has a different C++ name from the base's method and does not override it; only the description
  // ties it to "Check_For_Winning".
  void own_result() { result = "own"; }
};

TEST(ReflectionNames, ADerivedModesOwnOperationReplacesItsBasesUnderTheSameName) {
  App app;
  PlainMode& plain = app.create_root("Plain").add<PlainMode>();
  OwnResultMode& own = app.create_root("Own").add<OwnResultMode>();
  ASSERT_TRUE(plain.call_op("Check_For_Winning"));
  ASSERT_TRUE(own.call_op("Check_For_Winning"));
  EXPECT_EQ(plain.result, "base");
  EXPECT_EQ(own.result, "own");
  // The rest of the base's description stays as it was.
  ASSERT_TRUE(own.call_op("Roll"));
  EXPECT_EQ(own.rolls, 1);
  int described = 0;
  // Counts the entries, because a replacement has to take the old entry's place and not stand
  // beside it.
  for (const OpInfo& o : own.class_info().ops) described += o.name == "Check_For_Winning";
  EXPECT_EQ(described, 1);
}

// A and B take different arguments, so the cases also cover a replacement with another signature.
struct Probe : Controller<Probe> {
  static constexpr const char* kClassName = "Probe";
  static void describe(Describer<Probe>&) {}
  void A() {}
  void B(int) {}
  int x = 0;
  int y = 0;
  static inline int shared_value = 0;
};

TEST(ReflectionNames, ANameDescribedTwiceIsRefused) {
  struct Case {
    const char* what;
    std::function<void(Describer<Probe>&)> describe;
    bool refused;
  };
  // Fields and class-wide values share one set of names, while operations have their own, so "A"
  // may be both a field and an operation. Case matters: "a" does not find "A".
  const Case cases[] = {
      {"two operations", [](Describer<Probe>& d) { d.op("A", &Probe::A).op("B", &Probe::B); },
       false},
      {"one operation twice", [](Describer<Probe>& d) { d.op("A", &Probe::A).op("A", &Probe::A); },
       true},
      {"another operation under a taken name",
       [](Describer<Probe>& d) { d.op("A", &Probe::A).op("A", &Probe::B); }, true},
      {"one field twice",
       [](Describer<Probe>& d) { d.field("x", &Probe::x).field("x", &Probe::y); }, true},
      {"a class-wide value under a field's name",
       [](Describer<Probe>& d) { d.field("x", &Probe::x).shared("x", &Probe::shared_value); },
       true},
      {"a field and an operation of one name",
       [](Describer<Probe>& d) { d.field("A", &Probe::x).op("A", &Probe::A); }, false},
      {"replacing an operation there is",
       [](Describer<Probe>& d) { d.op("A", &Probe::A).replace_op("A", &Probe::B); }, false},
      {"replacing an operation there is not",
       [](Describer<Probe>& d) { d.op("A", &Probe::A).replace_op("a", &Probe::B); }, true},
  };
  for (const Case& c : cases) {
    // A new Describer for each case, so names from one case cannot clash with those of the next.
    Describer<Probe> d("Probe");
    if (c.refused)
      EXPECT_THROW(c.describe(d), EngineError) << c.what;
    else
      EXPECT_NO_THROW(c.describe(d)) << c.what;
  }
}

}  // namespace
}  // namespace pawnrise
