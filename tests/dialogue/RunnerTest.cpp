// Runner traces: what the presenter sees for lines, options, commands and functions, and how
// completions and selections let the dialogue go on.
#include <gtest/gtest.h>

#include "DialogueTestSupport.h"

namespace dialogue::testing {
namespace {

using Events = std::vector<std::string>;

// Adds nothing to RunnerFixture but a suite name. GoogleTest builds a new fixture for each test,
// so the runner, the storage and the recorded events start afresh, and no test relies on another
// having run.
struct RunnerTrace : RunnerFixture {};

// No presenter hook is set here, so neither line holds the dialogue and the whole trace is already
// recorded when StartDialogue returns. The node's own completion is reported before the
// dialogue's, and afterwards the current node name is empty again.
TEST_F(RunnerTrace, LinesContinueAndTheDialogueCompletes) {
    Load("title: Start\n---\nHello {$who}.\nBye.\n===\n");
    storage.SetValue("$who", "Ann");
    ASSERT_TRUE(runner.StartDialogue("Start"));
    EXPECT_EQ(presenter.events, (Events{"started", "line: Hello Ann.", "line: Bye.", "node complete: Start",
                                        "dialogue complete"}));
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(runner.CurrentNodeName(), "");
}

TEST_F(RunnerTrace, APausedLineWaitsForItsCompletionWhichFiresOnce) {
    Load("title: Start\n---\nOne.\nTwo.\n===\n");
    // Keeping the completion and returning Pause makes StartDialogue return with the first line
    // still open. The state is then WaitingForContinue and the node is still current.
    presenter.onLine = [&](const Line&, Completion done) {
        presenter.pendingCompletions.push_back(std::move(done));
        return Result::Pause;
    };
    runner.StartDialogue("Start");
    EXPECT_EQ(presenter.events.back(), "line: One.");
    EXPECT_EQ(runner.GetExecutionState(), ExecutionState::WaitingForContinue);
    EXPECT_EQ(runner.CurrentNodeName(), "Start");
    // A copy, because calling it presents "Two.", and the hook then pushes onto pendingCompletions
    // during the call. A reference into the vector could dangle once it grows.
    Completion first = presenter.pendingCompletions.front();
    first();
    first();  // a second call is ignored
    // Had the second call counted, it would have finished "Two." as well, and the last event would
    // be "dialogue complete".
    EXPECT_EQ(presenter.events.back(), "line: Two.");
    presenter.pendingCompletions.back()();
    EXPECT_EQ(presenter.events.back(), "dialogue complete");
}

// A completion called before onLine returns settles the line, and the Pause returned after it no
// longer holds anything. Both lines are therefore through by the time StartDialogue returns.
TEST_F(RunnerTrace, ACompletionInsideTheCallGoesOnEvenWhenThePresenterSaysPause) {
    Load("title: Start\n---\nOne.\nTwo.\n===\n");
    std::vector<Completion> kept;
    presenter.onLine = [&](const Line&, Completion done) {
        done();
        kept.push_back(done);
        return Result::Pause;
    };
    runner.StartDialogue("Start");
    EXPECT_EQ(presenter.events,
              (Events{"started", "line: One.", "line: Two.", "node complete: Start", "dialogue complete"}));
    kept[0]();  // stale now: nothing runs twice
    EXPECT_EQ(presenter.events.size(), 5u);
}

TEST_F(RunnerTrace, ContinueMeansGoOnAndALaterCompletionIsStale) {
    Load("title: Start\n---\nOne.\nTwo.\nThree.\n===\n");
    std::vector<Completion> kept;
    presenter.onLine = [&](const Line& line, Completion done) {
        kept.push_back(std::move(done));
        // Of the three lines, "Two." is the one whose id ends in -1, so the dialogue passes
        // "One.", stops at "Two." and will pass "Three." by itself.
        return line.id.ends_with("-1") ? Result::Pause : Result::Continue;
    };
    runner.StartDialogue("Start");
    EXPECT_EQ(presenter.events.back(), "line: Two.");
    // The runner is waiting at this point, though for another line. A completion that was not tied
    // to its own line would release "Two." here and run the dialogue to its end.
    kept[0]();  // belongs to "One.", which went on at once
    EXPECT_EQ(presenter.events.back(), "line: Two.");
    kept[1]();
    EXPECT_EQ(presenter.events.back(), "dialogue complete");
}

// The runner keeps waiting after RunOptions has returned, and the text provider must still resolve
// the options' lines then, as a presenter that draws its buttons later would need.
TEST_F(RunnerTrace, OptionTextsCanBeReadAfterRunOptionsReturned) {
    Load("title: Start\n---\n-> Red {$n}\n    Chose red.\n-> Blue\n    Chose blue.\nAfter.\n===\n");
    storage.SetValue("$n", 7);
    runner.StartDialogue("Start");
    EXPECT_EQ(presenter.events.back(), "options: [Red 7] [Blue]");
    EXPECT_EQ(runner.GetExecutionState(), ExecutionState::WaitingOnOptionSelection);
    ASSERT_EQ(presenter.lastOptions.size(), 2u);
    // Selection goes by id. In this unfiltered set the ids follow the script order from 0, so Blue
    // has 1.
    EXPECT_EQ(presenter.lastOptions[1].id, 1);
    EXPECT_EQ(presenter.provider->GetText(presenter.lastOptions[0].line), "Red 7");
    // The value travels with the line as text: the number 7 is stored as "7", with no decimals.
    EXPECT_EQ(presenter.lastOptions[0].line.substitutions, (std::vector<std::string>{"7"}));
    OptionSelect select = presenter.pendingSelect;
    select(5);   // not in the set: ignored
    select(-1);  // ignored
    // A refused id changes nothing: the set stays open and can still take a valid choice.
    EXPECT_EQ(runner.GetExecutionState(), ExecutionState::WaitingOnOptionSelection);
    // Runs the rest of the dialogue inside the call, through Blue's indented body and on to
    // "After.", which belongs to neither option.
    select(1);
    // If this counted, "line: Chose red." would show up in the trace below.
    select(0);  // accepted once only
    EXPECT_EQ(presenter.events, (Events{"started", "options: [Red 7] [Blue]", "line: Chose blue.",
                                        "line: After.", "node complete: Start", "dialogue complete"}));
}

// Here select is called while the presenter is still inside its options call. The choice must be
// kept and acted on, not lost because the runner had not begun to wait.
TEST_F(RunnerTrace, ASelectionInsideRunOptionsGoesOnAfterItReturns) {
    Load("title: Start\n---\n-> A\n    In A.\n-> B\nAfter.\n===\n");
    presenter.onOptions = [](const std::vector<Option>&, OptionSelect select) { select(0); };
    runner.StartDialogue("Start");
    EXPECT_EQ(presenter.events, (Events{"started", "options: [A] [B]", "line: In A.", "line: After.",
                                        "node complete: Start", "dialogue complete"}));
}

TEST_F(RunnerTrace, OptionsWhoseConditionsFailAreLeftOut) {
    Load(
        "title: Start\n---\n-> A <<if false>>\n-> B <<if $yes>>\n-> C\nMid.\n-> D <<if false>>\nEnd.\n===\n"
        "title: Links\n---\n[[Start]] <<if false>>\n===\n");
    storage.SetValue("$yes", true);
    presenter.onOptions = [](const std::vector<Option>& options, OptionSelect select) {
        // The first set arrives with two options, so this passes 1. An empty set would pass -1,
        // which the runner ignores, and the trace would then stop short of "dialogue complete".
        // The test thus also shows that empty sets are not presented.
        select(static_cast<int>(options.size()) - 1);
    };
    runner.StartDialogue("Start");
    // The second set has no option left and is skipped; a node with no link left just ends.
    EXPECT_EQ(presenter.events, (Events{"started", "options: [B] [C]", "line: Mid.", "line: End.",
                                        "node complete: Start", "dialogue complete"}));
    // The same runner can start again once a dialogue is complete. Clearing the events lets the
    // second trace be compared whole, with its own "started".
    presenter.events.clear();
    runner.StartDialogue("Links");
    EXPECT_EQ(presenter.events, (Events{"started", "node complete: Links", "dialogue complete"}));
}

// In a link, the text before the bar is shown and the name after it is the destination; without a
// bar one name serves as both. The links are offered when the body is done, and Start is reported
// complete before Beach shows its first line, while the dialogue completes once, after the last
// node.
TEST_F(RunnerTrace, NodeLinksRunTheChosenNode) {
    Load(
        "title: Start\n---\nPick.\n[[To the pool|Pool]]\n[[Beach]]\n===\n"
        "title: Pool\n---\nSplash.\n===\ntitle: Beach\n---\nSand.\n===\n");
    presenter.onOptions = [](const std::vector<Option>& options, OptionSelect select) {
        EXPECT_EQ(options[1].destination, "Beach");
        select(1);
    };
    runner.StartDialogue("Start");
    EXPECT_EQ(presenter.events,
              (Events{"started", "line: Pick.", "options: [To the pool] [Beach]", "node complete: Start",
                      "line: Sand.", "node complete: Beach", "dialogue complete"}));
}

TEST_F(RunnerTrace, CommandsGoToTheirHandlersOrElseToThePresenter) {
    // Parameters are split at runs of spaces and tabs, and quotes do not group: "three four"
    // arrives as two parameters that keep their quote marks. A bare wait gets an empty list. The
    // command without a handler reaches the presenter with {$x} left as written.
    Load(
        "title: Start\n---\n<<wait  1\t2 \"three four\">>\n<<note a>>\n<<unknown {$x} "
        "y>>\n<<wait>>\nEnd.\n===\n");
    std::vector<std::vector<std::string>> waits, notes;
    Completion later;
    // A handler that takes a Completion holds the dialogue until it is called. The first wait
    // calls it at once and the script goes on; the second keeps it, so the script stops before
    // "End.".
    runner.AddCommandHandler("wait", [&](const std::vector<std::string>& parameters, Completion done) {
        waits.push_back(parameters);
        if (waits.size() == 1) {
            done();  // synchronously
        } else {
            later = std::move(done);
        }
    });
    // A handler without a Completion parameter counts as finished when it returns.
    runner.AddCommandHandler(
        "note", [&](const std::vector<std::string>& parameters) { notes.push_back(parameters); });
    runner.StartDialogue("Start");
    EXPECT_EQ(waits, (std::vector<std::vector<std::string>>{{"1", "2", "\"three", "four\""}, {}}));
    EXPECT_EQ(notes, (std::vector<std::vector<std::string>>{{"a"}}));
    // Handled commands leave no presenter event, so only the unknown one is listed. "End." is
    // missing because the second wait is still open.
    EXPECT_EQ(presenter.events, (Events{"started", "command: unknown {$x} y"}));
    EXPECT_EQ(runner.GetExecutionState(), ExecutionState::WaitingForContinue);
    later();
    EXPECT_EQ(presenter.events.back(), "dialogue complete");
}

// Pause works for a command as it does for a line: "End." is held back until the completion kept
// by the hook is called.
TEST_F(RunnerTrace, APresenterCanPauseForACommandNoHandlerTakes) {
    Load("title: Start\n---\n<<custom>>\nEnd.\n===\n");
    presenter.onCommand = [&](const Command&, Completion done) {
        presenter.pendingCompletions.push_back(std::move(done));
        return Result::Pause;
    };
    runner.StartDialogue("Start");
    EXPECT_EQ(presenter.events.back(), "command: custom");
    presenter.pendingCompletions.front()();
    EXPECT_EQ(presenter.events.back(), "dialogue complete");
}

TEST_F(RunnerTrace, TheFirstRegistrationOfANameWins) {
    Load("title: Start\n---\n<<go>>\nValue {twice(2)}.\n===\n");
    std::string taken;
    EXPECT_TRUE(runner.AddCommandHandler("go", [&](const std::vector<std::string>&) { taken = "first"; }));
    // Handlers with and without a Completion share one set of names, so the other form is refused
    // too. The return value tells the caller, and the first handler stays in place.
    EXPECT_FALSE(runner.AddCommandHandler(
        "go", [&](const std::vector<std::string>&, Completion) { taken = "second"; }));
    EXPECT_TRUE(
        runner.AddFunction("twice", 1, [](const std::vector<Value>& a) { return *a[0].AsNumber() * 2; }));
    EXPECT_FALSE(runner.AddFunction("twice", 1, [](const std::vector<Value>&) { return Value(0); }));
    runner.StartDialogue("Start");
    EXPECT_EQ(taken, "first");
    // The value is 4 from the first twice; the refused one would give 0. It is event 1, right
    // after "started", because the handled command is not recorded.
    EXPECT_EQ(presenter.events[1], "line: Value 4.");
}

TEST_F(RunnerTrace, FunctionsTakeFixedOrOpenCounts) {
    Load("title: Start\n---\n{max3(1, 7, 2)} {join()} {join(\"a\", 1, true)} [{nothing()}]\n===\n");
    runner.AddFunction("max3", 3, [](const std::vector<Value>& a) {
        return std::max({*a[0].AsNumber(), *a[1].AsNumber(), *a[2].AsNumber()});
    });
    // A count of -1 accepts any number of arguments, none included, so the function must not index
    // into the list without checking its size.
    runner.AddFunction("join", -1, [](const std::vector<Value>& a) {
        std::string joined;
        for (const Value& v : a) joined += v.AsText();
        return Value(joined);
    });
    runner.AddFunction("nothing", 0, [](const std::vector<Value>&) { return Value(); });
    runner.StartDialogue("Start");
    // join() gives empty text, which leaves two spaces after the 7. The other join puts "a", "1"
    // and "True" together, and the null from nothing() prints as nothing between the brackets.
    EXPECT_EQ(presenter.events[1], "line: 7  a1True []");
    EXPECT_TRUE(errors.empty());
}

// These scripts compile and load; the faults are found only when the statement runs. Each one is
// reported once, with node and line, and leaves the runner stopped with no current node. Lines
// count from the title, so the first body line is 3 and the jump after "Hi." is on 4.
TEST_F(RunnerTrace, RuntimeErrorsStopWithoutDialogueComplete) {
    struct Case {
        const char* body;
        const char* error;
    } cases[] = {
        {"Hi.\n<<jump Nowhere>>\n", "node Start, line 4: no node named 'Nowhere'"},
        {"{missing(1)}\n", "node Start, line 3: unknown function 'missing'"},
        {"{two(1)}\n", "node Start, line 3: two takes 2 arguments, got 1"},
        {"<<set $x to \"abc\" * 2>>\n", "node Start, line 3: 'abc' is not a number"},
        {"<<set $x to 1 / 0>>\n", "node Start, line 3: division by zero"},
        {"{visited()}\n", "node Start, line 3: visited takes 1 argument, got 0"},
    };
    for (const Case& c : cases) {
        // A new runner for each case, since every program here defines a node named Start and each
        // case expects its own single error.
        Runner fresh;
        RecordingPresenter watcher;
        std::vector<std::string> reported;
        fresh.presenter = &watcher;
        fresh.storage = &storage;
        fresh.onError = [&](const std::string& message) { reported.push_back(message); };
        // The argument count is checked before the call, so this body is not reached with the one
        // argument the script passes.
        fresh.AddFunction("two", 2, [](const std::vector<Value>&) { return Value(); });
        ASSERT_TRUE(fresh.AddProgram(CompileOrFail(std::string("title: Start\n---\n") + c.body + "===\n")));
        fresh.StartDialogue("Start");
        EXPECT_EQ(reported, (std::vector<std::string>{c.error})) << c.body;
        EXPECT_NE(watcher.events.back(), "dialogue complete") << c.body;
        EXPECT_FALSE(fresh.IsRunning());
        EXPECT_EQ(fresh.CurrentNodeName(), "");
    }
    // A failed start returns false as well as reporting. No node is running yet, so the message
    // has no node and line in front.
    EXPECT_FALSE(runner.StartDialogue("Absent"));
    EXPECT_EQ(errors, (std::vector<std::string>{"cannot start: no node named 'Absent'"}));
}

// Returning from this handler would normally let the script go on. An error reported during the
// call takes precedence: the dialogue stops at the command's own line, and neither "Never." nor a
// completion event follows.
TEST_F(RunnerTrace, AHandlerCanReportTheScriptWrong) {
    Load("title: Start\n---\n<<check>>\nNever.\n===\n");
    runner.AddCommandHandler("check",
                             [&](const std::vector<std::string>&) { runner.ReportError("bad parameters"); });
    runner.StartDialogue("Start");
    EXPECT_EQ(errors, (std::vector<std::string>{"node Start, line 3: bad parameters"}));
    EXPECT_EQ(presenter.events, (Events{"started"}));
}

TEST_F(RunnerTrace, ThrowingHandlersAndFunctionsCountAsDoneAndThrowingPresentersStopTheDialogue) {
    Load("title: Start\n---\n<<boom>>\n[{fails()}]\n===\n");
    std::vector<std::string> logged;
    runner.log = [&](LogLevel, const std::string& message) { logged.push_back(message); };
    // It throws without calling its completion, yet the runner treats the command as done, so a
    // broken handler cannot leave the dialogue waiting for ever. A throwing function likewise
    // yields an empty value, hence "[]".
    runner.AddCommandHandler(
        "boom", [](const std::vector<std::string>&, Completion) { throw std::runtime_error("x"); });
    runner.AddFunction("fails", 0, [](const std::vector<Value>&) -> Value { throw std::runtime_error("y"); });
    runner.StartDialogue("Start");
    EXPECT_EQ(presenter.events[1], "line: []");
    // Checked before the second run, because boom throws again there and would add to the log.
    EXPECT_EQ(logged, (std::vector<std::string>{"command boom threw: x", "function fails threw: y"}));

    presenter.onLine = [](const Line&, Completion) -> Result { throw std::runtime_error("broken canvas"); };
    runner.StartDialogue("Start");
    EXPECT_EQ(errors, (std::vector<std::string>{"node Start, line 4: the game side threw: broken canvas"}));
    EXPECT_FALSE(runner.IsRunning());
}

TEST_F(RunnerTrace, VariablesAreReadOnlyWhenTheScriptReadsThem) {
    Load(
        "title: Start\n---\n<<declare $d = 5>>\n<<set $n to \"3\" + 1>>\n<<set $m to \"3\" - 1>>\n"
        "<<set $f to $unset>>\n{$d} {$n} {$m} {$f}\n<<set $d to $d + 1>>\n{$d}\n===\n");
    runner.StartDialogue("Start");
    // Plus joins when one side is text, so "3" + 1 is "31", while minus turns the text into a
    // number and gives 2. A variable that was never set reads as false here.
    EXPECT_EQ(presenter.events[1], "line: 5 31 2 False");
    EXPECT_EQ(presenter.events[2], "line: 6");
    // Declared variables are probed (no side effect); others are read, each read once.
    EXPECT_EQ(storage.reads, (std::vector<std::string>{"$unset", "$n", "$m", "$f"}));
    // One probe for each use of $d: in the first line, in the sum and in the last line. The
    // declaration itself adds none.
    EXPECT_EQ(storage.probes, (std::vector<std::string>{"$d", "$d", "$d"}));
    Value stored;
    ASSERT_TRUE(storage.TryGetValue("$n", stored));
    EXPECT_EQ(stored, Value("31"));
    ASSERT_TRUE(storage.TryGetValue("$m", stored));
    EXPECT_EQ(stored, Value(2));
}

// A node counts once it is left, by a jump too, so Start sees 0 for itself at first. Each round
// trip adds one to both nodes: the lines show 0, 1 and 2, and at 2 the condition 2 < 2 fails and
// the loop ends.
TEST_F(RunnerTrace, VisitCountsCountCompletedNodes) {
    Load(
        "title: Start\n---\n{visited(\"Other\")} {visited_count(\"Start\")}\n<<if visited_count(\"Other\") < "
        "2>>\n"
        "<<jump Other>>\n<<endif>>\n===\ntitle: Other\n---\n<<jump Start>>\n===\n");
    runner.StartDialogue("Start");
    Events lines;
    for (const std::string& event : presenter.events) {
        if (event.starts_with("line:")) lines.push_back(event);
    }
    EXPECT_EQ(lines, (Events{"line: False 0", "line: True 1", "line: True 2"}));
}

TEST_F(RunnerTrace, TheHookReplacesTheRunnersOwnSubstitutionAndFormatFunctionsFollow) {
    Load(
        "title: Start\n---\n{$t} [plural value={$n} one=\"% apple\" other=\"% apples\"]\n"
        "[ordinal value={$n} one=\"%st\" two=\"%nd\" few=\"%rd\" other=\"%th\"] [select value={$g} m=\"he\" "
        "other=\"they\"] [keep me]\n===\n");
    storage.SetValue("$t", "{1}");  // a substituted value is not substituted again
    storage.SetValue("$n", 1);
    storage.SetValue("$g", "m");
    runner.StartDialogue("Start");
    EXPECT_EQ(presenter.events[1], "line: {1} 1 apple");
    EXPECT_EQ(presenter.events[2], "line: 1st he [keep me]");

    struct Case {
        float n;
        const char* ordinal;
    } ordinals[] = {{2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"},   {12, "12th"},
                    {13, "13th"}, {21, "21st"}, {22, "22nd"}, {111, "111th"}, {0, "0th"}};
    // The last two digits decide before the last one: 11, 12, 13 and 111 take "th", while 21 and
    // 22 go back to "st" and "nd".
    for (const Case& c : ordinals) {
        presenter.events.clear();
        storage.SetValue("$n", c.n);
        runner.StartDialogue("Start");
        // Skips the six characters of "line: " and takes the text up to the next space. For "line:
        // 2nd he [keep me]" that space is at 9, which leaves three characters, "2nd".
        EXPECT_EQ(presenter.events[2].substr(6, presenter.events[2].find(' ', 6) - 6), c.ordinal);
    }

    std::vector<std::string> hooked;
    // The hook gets the text with its {0} markers unfilled and the values in line.substitutions,
    // so filling them in is its own job. Format functions in what it returns are still expanded:
    // the plural of 2 with "%s" becomes "2s".
    runner.OverrideTextForLine = [&](const Line& line, const std::string& text) {
        hooked.push_back(text);
        return "<" + line.substitutions[0] + "> [plural value=2 one=\"x\" other=\"%s\"]";
    };
    presenter.events.clear();
    runner.StartDialogue("Start");
    EXPECT_EQ(presenter.events[1], "line: <{1}> 2s");
    EXPECT_EQ(hooked[0], "{0} [plural value={1} one=\"% apple\" other=\"% apples\"]");
    Line missing{"line:nope", {}, {}};
    EXPECT_EQ(runner.GetTextProvider().GetText(missing), std::nullopt);
    EXPECT_EQ(hooked.size(), 2u);  // not called for a missing id
}

}  // namespace
}  // namespace dialogue::testing
