// The built program's use of the machine: processor time while it waits for the traveller,
// and memory under valgrind over a whole session.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.hpp"

namespace jizdoplan::e2e {
namespace {

// The processes this test has started and not yet reaped.
std::vector<pid_t> childrenOfThisProcess() {
    std::vector<pid_t> children;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream list(task.path() / "children");
        for (pid_t pid = 0; list >> pid;) {
            children.push_back(pid);
        }
    }
    return children;
}

// Processor time (user and system) the process has used so far, in seconds.
double processorSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // The fields after the command's closing parenthesis, from the state (the third) on.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number >= 14) {
            ticks += std::stol(field);  // utime, stime
        }
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Every kind of wait for the traveller, from the start of the program in a terminal.
struct IdleWait {
    const char* where;
    bool (*reach)(PtyTerminal&);
};
const IdleWait IDLE_WAITS[] = {
    // The start-up screens follow the terminal's size while they wait for a key.
    {"the title", [](PtyTerminal& t) { return t.waitForText("Jizdoplan verze 1.0"); }},
    {"the resolution dialog",
     [](PtyTerminal& t) {
         if (!t.waitForText("Jizdoplan verze 1.0")) {
             return false;
         }
         t.type(" ");
         return t.waitForText("Vyberte rozlišení:");
     }},
    {"the form's key read", [](PtyTerminal& t) { return reachForm(t, '1'); }},
    // It waits for a key without taking it.
    {"an input-error notice",
     [](PtyTerminal& t) {
         if (!reachForm(t, '1')) {
             return false;
         }
         t.type("x");
         return t.waitForText("Číslo zastávky může být");
     }},
    {"the no-route notice",
     [](PtyTerminal& t) {
         if (!reachForm(t, '1')) {
             return false;
         }
         t.type(formKeys("59 16 1,2 15 8 15"));  // the spa to the hospital
         return t.waitForText("Cesta podle vašich požadavků neexistuje!");
     }},
    {"the continue prompt",
     [](PtyTerminal& t) {
         if (!reachSaveQuestion(t)) {
             return false;
         }
         t.type("n");
         return t.waitForText("Pokračovat dalším hledáním? (A/N)");
     }},
};

// Starts the program for each of the waits and hands it, waiting there, to the check.
void atEveryIdleWait(const std::function<void(PtyTerminal&, pid_t)>& check) {
    for (const IdleWait& c : IDLE_WAITS) {
        SCOPED_TRACE(c.where);
        const SessionDir dir;
        PtyTerminal terminal = startProgram(dir);
        ASSERT_TRUE(c.reach(terminal)) << terminal.screenText();
        const std::vector<pid_t> children = childrenOfThisProcess();
        ASSERT_EQ(children.size(), 1U);
        check(terminal, children.front());
        ASSERT_FALSE(terminal.waitForExit(0ms)) << "the program ended while idling";
    }
}

// At every kind of wait two seconds of idling cost a small part of a processor; a loop that
// polls without blocking would use all of one.
TEST(ProgramResources, IdlesAtAKeyPromptWithoutProcessorLoad) {
    using namespace std::chrono;
    atEveryIdleWait([](PtyTerminal& terminal, pid_t program) {
        const double usedBefore = processorSeconds(program);
        const auto idleFrom = steady_clock::now();
        EXPECT_FALSE(terminal.waitFor([] { return false; }, 2s));  // reads what it draws meanwhile
        const double idled = duration<double>(steady_clock::now() - idleFrom).count();
        const double used = processorSeconds(program) - usedBefore;
        EXPECT_GE(idled, 1.5);
        EXPECT_LE(used, 0.1 * idled)
            << used << " s of processor time in " << idled << " s of idling";
    });
}

// How often the process has gone to sleep and been woken up again so far: its voluntary
// context switches.
long wakeUps(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const std::string field = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::stol(line.substr(field.size()));
        }
    }
    return -1;
}

constexpr int SECONDS_WATCHED = 5;
constexpr long FEW_WAKE_UPS = 2;

// Waiting for the traveller, the program sleeps until a key or a signal comes: no second
// passes without a wake-up where it would look for a key or a resize a hundred times. The
// seconds are watched one after the other, as the title's tune plays out first.
TEST(ProgramResources, SleepsUntilAKeyOrASignalComes) {
    using namespace std::chrono;
    atEveryIdleWait([](PtyTerminal& terminal, pid_t program) {
        long fewest = -1;
        for (int second = 0; second < SECONDS_WATCHED && (fewest < 0 || fewest > FEW_WAKE_UPS);
             ++second) {
            const long before = wakeUps(program);
            EXPECT_FALSE(terminal.waitFor([] { return false; }, 1s));  // reads what it draws
            const long woken = wakeUps(program) - before;
            fewest = fewest < 0 ? woken : std::min(fewest, woken);
        }
        EXPECT_LE(fewest, FEW_WAKE_UPS) << "wake-ups in the quietest second";
    });
}

// A whole session, with a route saved, a route that does not exist and the normal end, under
// valgrind's memory checker: no invalid access, no use of an unset value, no leak.
TEST(ProgramResources, AWholeSessionIsCleanUnderValgrind) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a program built with the address sanitizer does not run under valgrind";
#endif
    if (runWithoutTerminal({"/bin/sh", "-c", "command -v valgrind"}).output.empty()) {
        GTEST_SKIP() << "valgrind is not installed (scripts/deps.sh valgrind)";
    }
    using namespace std::chrono_literals;
    const SessionDir dir;
    PtyTerminal terminal = startProgram(dir,
                                        "exec valgrind --quiet --error-exitcode=99 "
                                        "--leak-check=full --log-file=valgrind.log \"$0\"");
    ASSERT_TRUE(reachSaveQuestion(terminal)) << terminal.screenText();
    terminal.type("a");
    ASSERT_TRUE(terminal.waitForText("Pokračovat dalším hledáním? (A/N)")) << terminal.screenText();
    terminal.type("a");
    ASSERT_TRUE(terminal.waitForText("Nástupní zastávka:")) << terminal.screenText();
    terminal.type(formKeys("59 16 1,2 15 8 15"));  // the spa to the hospital: no route
    ASSERT_TRUE(terminal.waitForText("Cesta podle vašich požadavků neexistuje!"))
        << terminal.screenText();
    terminal.type(" ");
    ASSERT_TRUE(terminal.waitForText("Pokračovat dalším hledáním? (A/N)")) << terminal.screenText();
    terminal.type("n");
    EXPECT_EQ(normalEndDiffers(terminal), "");
    EXPECT_EQ(fileBytes(dir.base() / "valgrind.log"), "");
    EXPECT_TRUE(std::filesystem::exists(dir.resultsFile()));
}

}  // namespace
}  // namespace jizdoplan::e2e
