// Resetting, restarting from inside the loop, merging programs, and long runs in one call.
#include <gtest/gtest.h>

#include "DialogueTestSupport.h"

namespace dialogue::testing {
namespace {

using Events = std::vector<std::string>;

// Adds nothing to the fixture; it only gives these tests a suite name.
struct Lifecycle : RunnerFixture {};

TEST_F(Lifecycle, AResetInsideAHandlerStopsQuietlyAndKeepsTheWiring) {
    Load("title: Start\n---\nFirst {$who}.\n<<restart>>\nNever.\n===\n");
    Completion pending;
    runner.OverrideTextForLine = [](const Line& line, const std::string& text) {
        // "First " is six characters, so with Ann as the first substitution the shown text becomes
        // "First Ann!".
        return text.substr(0, 6) + line.substitutions[0] + "!";
    };
    runner.AddCommandHandler("restart", [&](const std::vector<std::string>&, Completion done) {
        pending = done;
        // The reset comes while the run loop is still inside this handler. When it returns, the
        // loop has to see that its run is gone and stop without reporting an end.
        runner.ResetAll();
    });
    // Set once for both runs: the counting storage only counts resets and keeps its values, so
    // $who is still Ann after ResetAll.
    storage.SetValue("$who", "Ann");
    runner.StartDialogue("Start");
    EXPECT_EQ(presenter.events, (Events{"started", "line: First Ann!"}));  // no DialogueComplete
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(storage.resets, 1);
    EXPECT_TRUE(runner.NodeNames().empty());
    pending();  // stale
    EXPECT_EQ(presenter.events.size(), 2u);

    // Programs and vocabulary are gone; hook, presenter and storage stay.
    Load("title: Start\n---\nFirst {$who}.\n<<restart>>\n===\n");
    // The handler went with the reset, so restart now reaches the presenter as a plain command.
    // The presenter answers Continue, and this time the node runs to its end.
    runner.StartDialogue("Start");
    EXPECT_EQ(presenter.events, (Events{"started", "line: First Ann!", "started", "line: First Ann!",
                                        "command: restart", "node complete: Start", "dialogue complete"}));
}

TEST_F(Lifecycle, AStaleCompletionAfterAResetIsIgnored) {
    Load("title: Start\n---\nOne.\nTwo.\n===\n");
    // Pause makes the runner wait, and each stored completion is the only way on for its own line.
    presenter.onLine = [&](const Line&, Completion done) {
        presenter.pendingCompletions.push_back(std::move(done));
        return Result::Pause;
    };
    runner.StartDialogue("Start");
    runner.ResetAll();
    Load("title: Start\n---\nOne.\nTwo.\n===\n");
    runner.StartDialogue("Start");
    // Both runs wait at the same line of the same script, so a completion has to be tied to its
    // run, not just to a position.
    presenter.pendingCompletions.front()();  // from before the reset
    EXPECT_EQ(presenter.events, (Events{"started", "line: One.", "started", "line: One."}));
    // This call shows the next line, which pushes another completion while this one is still
    // running. A deque keeps references to its elements valid on push_back; a vector could move
    // the running function.
    presenter.pendingCompletions.back()();
    EXPECT_EQ(presenter.events.back(), "line: Two.");
}

TEST_F(Lifecycle, ResetAndStartInsideAHandlerRunTheNewNodeFromItsFirstInstruction) {
    const std::string script =
        "title: Start\n---\nIntro.\n<<replay>>\nNever.\n===\ntitle: Again\n---\nFirst.\n===\n";
    Load(script);
    bool replayed = false;
    // ResetAll also removes the command handlers, so the handler has to register itself again. A
    // std::function held by name lets the inner lambda call the outer one.
    std::function<void()> registerVocabulary = [&] {
        runner.AddCommandHandler("replay", [&](const std::vector<std::string>&, Completion) {
            // If Start were run again by mistake, this return would leave the command waiting
            // instead of replaying without end.
            if (replayed) return;
            replayed = true;
            // The order matters: the reset drops programs and handlers, so loading and registering
            // come after it, and the start comes last, when both are back.
            runner.ResetAll();
            Load(script);
            registerVocabulary();
            runner.StartDialogue("Again");
        });
    };
    registerVocabulary();
    runner.StartDialogue("Start");
    EXPECT_EQ(presenter.events, (Events{"started", "line: Intro.", "started", "line: First.",
                                        "node complete: Again", "dialogue complete"}));
}

TEST_F(Lifecycle, StartingFromInsideANonBlockingHandlerOrDialogueCompleteBeginsAtTheTop) {
    Load("title: Start\n---\nS1.\n<<go>>\nNever.\n===\ntitle: Next\n---\nN1.\nN2.\n===\n");
    int completions = 0;
    runner.AddCommandHandler("go", [&](const std::vector<std::string>&) { runner.StartDialogue("Next"); });
    presenter.onDialogueComplete = [&] {
        // Only the first end starts Next again; without the counter each end would start another
        // run. Next thus plays twice, once from the go handler and once from here.
        if (++completions == 1) runner.StartDialogue("Next");
    };
    runner.StartDialogue("Start");
    EXPECT_EQ(presenter.events, (Events{"started", "line: S1.", "started", "line: N1.", "line: N2.",
                                        "node complete: Next", "dialogue complete", "started", "line: N1.",
                                        "line: N2.", "node complete: Next", "dialogue complete"}));
}

TEST_F(Lifecycle, TenThousandMatchedLinesRunInOneCall) {
    std::string script = "title: Start\n---\n";
    for (int i = 0; i < 10000; ++i) script += "Line " + std::to_string(i) + ".\n";
    script += "===\n";
    Load(script);
    int lines = 0;
    bool pause = true;
    // The flag flips before it is used, so the first line answers Continue, the second Pause, and
    // so on. Since done has already been called, either answer must move on by exactly one line,
    // or the count would not be 10000. Were the next line run from inside done, the call stack
    // would grow with each line.
    presenter.onLine = [&](const Line&, Completion done) {
        ++lines;
        done();  // the replay completes at once, answering either way
        pause = !pause;
        return pause ? Result::Pause : Result::Continue;
    };
    runner.StartDialogue("Start");
    EXPECT_EQ(lines, 10000);
    EXPECT_EQ(presenter.events.back(), "dialogue complete");
}

TEST_F(Lifecycle, CompletionsOutlivingTheRunnerDoNothing) {
    // Declared outside the block so that it outlives the runner that made it.
    Completion late;
    {
        Runner shortLived;
        RecordingPresenter quiet;
        quiet.onLine = [&](const Line&, Completion done) {
            late = std::move(done);
            return Result::Pause;
        };
        shortLived.presenter = &quiet;
        shortLived.storage = &storage;
        ASSERT_TRUE(shortLived.AddProgram(CompileOrFail("title: Start\n---\nOne.\nTwo.\n===\n")));
        shortLived.StartDialogue("Start");
    }
    // There is no result to compare: the call must simply return without touching the destroyed
    // runner.
    late();
}

TEST_F(Lifecycle, AddingAProgramIsAllOrNothing) {
    Load("title: Episode\n---\nHi #line:shared\n<<jump Module>>\n===\n", "episode.dlg");
    std::string error;
    // Fresh stands before the clashing Episode in this program, so a merge that added nodes while
    // checking them would leave Fresh behind.
    EXPECT_FALSE(runner.AddProgram(
        CompileOrFail("title: Fresh\n---\nx\n===\ntitle: Episode\n---\ny\n===\n", "m.dlg"), &error));
    EXPECT_EQ(error, "node Episode is already loaded");
    EXPECT_FALSE(runner.HasNode("Fresh"));  // nothing of the failed program was merged
    // Here the node name is new and only the line id clashes, so ids must be unique across all the
    // loaded programs, not just within one.
    EXPECT_FALSE(
        runner.AddProgram(CompileOrFail("title: Other\n---\nHo #line:shared\n===\n", "m.dlg"), &error));
    EXPECT_EQ(error, "line id line:shared is already loaded");
    EXPECT_FALSE(runner.HasNode("Other"));
    EXPECT_FALSE(runner.AddProgram(CompiledProgramAsset{}, &error));
    EXPECT_EQ(error, "the asset holds no program");

    // A module added later is reachable by name at run time.
    Load("title: Module\n---\nFrom the module.\n===\n", "module.dlg");
    EXPECT_EQ(runner.NodeNames(), (std::vector<std::string>{"Episode", "Module"}));
    // Episode was compiled and loaded while no node named Module existed; the jump looks for its
    // target only when it runs.
    runner.StartDialogue("Episode");
    EXPECT_EQ(presenter.events,
              (Events{"started", "line: Hi", "node complete: Episode", "line: From the module.",
                      "node complete: Module", "dialogue complete"}));
}

TEST_F(Lifecycle, StartingNeedsAPresenterAndAStorage) {
    Load("title: Start\n---\nHi.\n===\n");
    std::vector<std::string> logged;
    runner.log = [&](LogLevel, const std::string& message) { logged.push_back(message); };
    runner.storage = nullptr;
    // The refusal comes as a false result and one log message, before the presenter has been told
    // of a start.
    EXPECT_FALSE(runner.StartDialogue("Start"));
    EXPECT_EQ(logged, (std::vector<std::string>{"StartDialogue needs a variable storage"}));
    EXPECT_TRUE(presenter.events.empty());
}

}  // namespace
}  // namespace dialogue::testing
