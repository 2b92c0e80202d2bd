// The panel driver against fake panels and buttons: its button rules, its events and the
// errors it passes on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "wizard_engine.h"

namespace tw::wizards {
namespace {

// Compared as a whole, so one check covers a panel's full placement.
struct Rect {
  long left, top, width, height;
  bool operator==(const Rect&) const = default;
};

// Records what the engine did to it; `broken` makes it fail as a control would.
struct FakePanel : WizardPanel {
  explicit FakePanel(Rect r) : rect(r) {}
  // The comma runs Check before returning. Of the getters only Left fails on a broken panel; Move
  // and SetVisible fail as well.
  long Left() const override { return Check(), rect.left; }
  long Top() const override { return rect.top; }
  long Width() const override { return rect.width; }
  long Height() const override { return rect.height; }
  void Move(long l, long t, long w, long h) override {
    Check();
    rect = {l, t, w, h};
  }
  void SetVisible(bool v) override {
    Check();
    visible = v;
    // Logs the name with + for shown or - for hidden, so the order in which the engine shows and
    // hides panels can be checked.
    if (log) log->push_back(name + (v ? "+" : "-"));
  }
  // Throws a full error, with source x, a help file and a context, so a test can see which fields
  // the engine keeps and which it replaces.
  void Check() const {
    if (broken)
      throw WizardException(WizardError{438, "Object doesn't support this property or method", "x", "h.chm", 7});
  }
  Rect rect;
  // Starts visible, so StartWizard's hiding of the later panels can be seen.
  bool visible = true;
  bool broken = false;
  std::string name;
  std::vector<std::string>* log = nullptr;
};

struct FakeButton : WizardButton {
  void SetEnabled(bool e) override { enabled = e; }
  // Starts enabled, so each button the engine disables shows up in Buttons.
  bool enabled = true;
};

// Records every number the engine passes, and answers each BeforeNext with the current cancel
// flag.
struct Events : WizardEvents {
  void BeforeNext(long& current, bool& c) override {
    before.push_back(current);
    c = cancel;
  }
  void AfterNext(long& shown) override { after.push_back(shown); }
  std::vector<long> before, after;
  bool cancel = false;
};

// Panel i, counted from 0, starts at 10i, 20i with size 100+i by 50+i. So every panel differs from
// the first until AddPanel moves it.
struct Wizard {
  explicit Wizard(int panels, bool finishOnAll = false) : engine(&events) {
    for (int i = 0; i < panels; ++i) {
      auto p = std::make_unique<FakePanel>(Rect{10L * i, 20L * i, 100L + i, 50L + i});
      p->name = "P" + std::to_string(i + 1);
      p->log = &log;
      engine.AddPanel(p.get());
      this->panels.push_back(std::move(p));
    }
    engine.SetCancelButton(&cancel);
    engine.SetFinishButton(&finish);
    engine.SetNextButton(&next);
    engine.SetPrevButton(&prev);
    engine.SetFinishEnabledOnAllPanels(finishOnAll);
    engine.StartWizard();
    // Cleared after the start, so each test's log holds only what its own clicks did.
    log.clear();
  }
  // Cancel, Back, Next, Finish as the table of button states writes them.
  std::string Buttons() const {
    std::string s;
    for (const FakeButton* b : {&cancel, &prev, &next, &finish}) s += b->enabled ? 'E' : '-';
    return s;
  }
  std::string Visible() const {
    std::string s;
    for (const auto& p : panels) s += p->visible ? '1' : '0';
    return s;
  }
  Events events;
  cWizardEngine engine;
  std::vector<std::unique_ptr<FakePanel>> panels;
  std::vector<std::string> log;
  FakeButton cancel, finish, next, prev;
};

TEST(WizardEngine, NewEngineHasNoPanelAndNoCurrentPanel) {
  cWizardEngine engine;
  EXPECT_EQ(engine.CurrentPanelNbr(), 0);
  EXPECT_EQ(engine.PanelCount(), 0);
  EXPECT_FALSE(engine.FinishEnabledOnAllPanels());
}

// The first panel keeps its own placement and the three later ones take it. With no StartWizard
// the current panel stays 0.
TEST(WizardEngine, AddedPanelsLieOnTheFirst) {
  cWizardEngine engine;
  FakePanel panels[] = {FakePanel({1, 2, 3, 4}), FakePanel({50, 60, 70, 80}), FakePanel({-5, 9, 1, 1}),
                        FakePanel({0, 0, 0, 0})};
  for (FakePanel& p : panels) engine.AddPanel(&p);
  for (const FakePanel& p : panels) EXPECT_EQ(p.rect, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(engine.PanelCount(), 4);
  EXPECT_EQ(engine.CurrentPanelNbr(), 0);
}

TEST(WizardEngine, ButtonStatesThroughAWalk) {
  // The button table for four panels, forward and back, with Finish on the last panel only
  // and with Finish on every panel.
  struct Step {
    const char* click;  // "" for the start
    long current;
    const char* buttons;  // Cancel, Back, Next, Finish
    const char* visible;
  };
  // Going forward to panel 4 disables Next and enables Finish, giving EE-E. Going back to 3 turns
  // Finish off again in this table and leaves it on in the second one.
  const Step lastOnly[] = {{"", 1, "E-E-", "1000"},     {"next", 2, "EEE-", "0100"}, {"next", 3, "EEE-", "0010"},
                           {"next", 4, "EE-E", "0001"}, {"prev", 3, "EEE-", "0010"}, {"prev", 2, "EEE-", "0100"},
                           {"prev", 1, "E-E-", "1000"}};
  const Step everyPanel[] = {{"", 1, "E-EE", "1000"},     {"next", 2, "EEEE", "0100"}, {"next", 3, "EEEE", "0010"},
                             {"next", 4, "EE-E", "0001"}, {"prev", 3, "EEEE", "0010"}, {"prev", 2, "EEEE", "0100"},
                             {"prev", 1, "E-EE", "1000"}};
  for (bool finishOnAll : {false, true}) {
    Wizard w(4, finishOnAll);
    for (const Step& step : finishOnAll ? std::vector<Step>(std::begin(everyPanel), std::end(everyPanel))
                                        : std::vector<Step>(std::begin(lastOnly), std::end(lastOnly))) {
      // The click comes before the trace and checks. The start step clicks nothing and checks the
      // state StartWizard left.
      if (std::string(step.click) == "next") w.engine.Click(&w.next);
      if (std::string(step.click) == "prev") w.engine.Click(&w.prev);
      SCOPED_TRACE(std::string(step.click) + " to " + std::to_string(step.current));
      EXPECT_EQ(w.engine.CurrentPanelNbr(), step.current);
      EXPECT_EQ(w.Buttons(), step.buttons);
      EXPECT_EQ(w.Visible(), step.visible);
    }
  }
}

TEST(WizardEngine, StartShowsOnlyTheFirstPanel) {
  Wizard w(4);
  EXPECT_EQ(w.Visible(), "1000");
  EXPECT_EQ(w.Buttons(), "E-E-");
  EXPECT_EQ(w.engine.CurrentPanelNbr(), 1);
}

// Three Nexts from panel 1: BeforeNext saw 1, 2, 3 and AfterNext saw 2, 3, 4. The last move shows
// P4 before hiding P3.
TEST(WizardEngine, NextRaisesBothEventsAndShowsTheNewPanelFirst) {
  Wizard w(4);
  w.engine.Click(&w.next);
  w.engine.Click(&w.next);
  w.log.clear();
  w.engine.Click(&w.next);
  EXPECT_EQ(w.events.before, (std::vector<long>{1, 2, 3}));
  EXPECT_EQ(w.events.after, (std::vector<long>{2, 3, 4}));
  EXPECT_EQ(w.log, (std::vector<std::string>{"P4+", "P3-"}));
  EXPECT_EQ(w.Buttons(), "EE-E");
}

TEST(WizardEngine, CancelledNextChangesNothing) {
  Wizard w(4);
  w.engine.Click(&w.next);
  w.events.cancel = true;
  // The engine leaves this alone on a cancelled Next, so Buttons gives EE-- rather than the EEE-
  // of a plain panel 2.
  w.next.enabled = false;  // the owner may have set a button of its own accord
  w.engine.Click(&w.next);
  EXPECT_EQ(w.engine.CurrentPanelNbr(), 2);
  EXPECT_EQ(w.Visible(), "0100");
  EXPECT_EQ(w.Buttons(), "EE--");
  // The cancelled Next still raised BeforeNext, which is why it holds 2, while AfterNext was not
  // raised.
  EXPECT_EQ(w.events.before, (std::vector<long>{1, 2}));
  EXPECT_EQ(w.events.after, (std::vector<long>{2}));
}

TEST(WizardEngine, BackRaisesNoEvent) {
  Wizard w(3);
  w.engine.Click(&w.next);
  w.log.clear();
  w.engine.Click(&w.prev);
  // Back shows P1 before hiding P2. The one event of each kind comes from the earlier Next.
  EXPECT_EQ(w.log, (std::vector<std::string>{"P1+", "P2-"}));
  EXPECT_EQ(w.Buttons(), "E-E-");
  EXPECT_EQ(w.events.before.size(), 1u);
  EXPECT_EQ(w.events.after.size(), 1u);
}

TEST(WizardEngine, CancelAndFinishClicksAreTheWindowsOwn) {
  Wizard w(3);
  w.engine.Click(&w.cancel);
  w.engine.Click(&w.finish);
  FakeButton stranger;
  // A button the engine was never given is ignored as well.
  w.engine.Click(&stranger);
  EXPECT_EQ(w.engine.CurrentPanelNbr(), 1);
  EXPECT_TRUE(w.log.empty());
  EXPECT_TRUE(w.events.before.empty());
}

TEST(WizardEngine, ErrorsComeBackWithTheOperationAsSource) {
  // Returns the error a body throws, or a -1 sentinel when it throws nothing.
  auto raised = [](auto&& body) {
    try {
      body();
    } catch (const WizardException& e) {
      return e.Error();
    }
    return WizardError{-1, "nothing raised", {}, {}, 0};
  };
  {
    // A panel that lacks what the engine uses: number, description and help kept.
    cWizardEngine engine;
    FakePanel first({0, 0, 1, 1}), second({0, 0, 1, 1});
    second.broken = true;
    engine.AddPanel(&first);
    // Adding the second panel moves it over the first, and its broken Move throws 438. The engine
    // swaps source x for its own and keeps the rest.
    WizardError e = raised([&] { engine.AddPanel(&second); });
    EXPECT_EQ(e.number, 438);
    EXPECT_EQ(e.description, "Object doesn't support this property or method");
    EXPECT_EQ(e.source, "cWizardEngine::AddPanel()");
    EXPECT_EQ(e.helpFile, "h.chm");
    EXPECT_EQ(e.helpContext, 7);
  }
  {
    // StartWizard without buttons, and on no panel.
    cWizardEngine engine;
    // No button is set, so Button throws the object error before any panel is touched.
    WizardError e = raised([&] { engine.StartWizard(); });
    EXPECT_EQ(e.number, kErrObjectNotSet);
    EXPECT_EQ(e.source, "cWizardEngine::StartWizard()");
    FakeButton b;
    engine.SetCancelButton(&b);
    engine.SetFinishButton(&b);
    engine.SetNextButton(&b);
    engine.SetPrevButton(&b);
    // With buttons set, Panel(1) on an empty list throws, and the current panel stays 0.
    e = raised([&] { engine.StartWizard(); });
    EXPECT_EQ(e.number, kErrSubscriptOutOfRange);
    EXPECT_EQ(e.source, "cWizardEngine::StartWizard()");
    EXPECT_EQ(engine.CurrentPanelNbr(), 0);
  }
  {
    // Next beyond the last panel: out of range, and no panel outside the list is read.
    Wizard w(1);
    // BeforeNext still runs first. The lookup of panel 2 then throws before any panel is shown or
    // hidden.
    WizardError e = raised([&] { w.engine.Click(&w.next); });
    EXPECT_EQ(e.number, kErrSubscriptOutOfRange);
    EXPECT_EQ(e.description, "Subscript out of range");
    EXPECT_EQ(e.source, "cWizardEngine::m_cmdNextButton_Click()");
    EXPECT_EQ(w.engine.CurrentPanelNbr(), 1);
    EXPECT_EQ(w.Visible(), "1");
    EXPECT_TRUE(w.log.empty());
    // Back from the first panel likewise.
    e = raised([&] { w.engine.Click(&w.prev); });
    EXPECT_EQ(e.source, "cWizardEngine::m_cmdPrevButton_Click()");
    EXPECT_EQ(e.number, kErrSubscriptOutOfRange);
  }
  {
    // A failing panel during Back; and the owner's own failure during Next.
    Wizard w(3);
    w.engine.Click(&w.next);
    w.panels[0]->broken = true;
    // Both panel lookups succeed; showing the broken panel 1 throws 438.
    WizardError e = raised([&] { w.engine.Click(&w.prev); });
    EXPECT_EQ(e.source, "cWizardEngine::m_cmdPrevButton_Click()");
    EXPECT_EQ(e.number, 438);
    struct Throwing : WizardEvents {
      void BeforeNext(long&, bool&) override { throw WizardException(75, "Path/File access error"); }
    } throwing;
    cWizardEngine engine(&throwing);
    FakePanel a({0, 0, 1, 1}), b({0, 0, 1, 1});
    FakeButton button;
    engine.AddPanel(&a);
    engine.AddPanel(&b);
    engine.SetCancelButton(&button);
    engine.SetFinishButton(&button);
    engine.SetNextButton(&button);
    engine.SetPrevButton(&button);
    engine.StartWizard();
    // One button stands for all four roles. Click compares with Next first, so this is a Next: the
    // owner's 75 leaves with Next's source, while the engine stays on panel 1.
    e = raised([&] { engine.Click(&button); });
    EXPECT_EQ(e.number, 75);
    EXPECT_EQ(e.source, "cWizardEngine::m_cmdNextButton_Click()");
    EXPECT_EQ(engine.CurrentPanelNbr(), 1);
  }
}

TEST(WizardEngine, ErrorTextIsNumberColonTwoBlanksDescription) {
  EXPECT_EQ(ErrorText(WizardError{53, "File not found", {}, {}, 0}), "53:  File not found");
}

}  // namespace
}  // namespace tw::wizards
