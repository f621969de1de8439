// Test support for the tests of support/: ScriptedHost.
#include "ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

// A progress window that writes everything into a ProgressLog it shares with host.progress, so a
// test can read the log after the window is gone; destroyed marks that the owner released it.
class ScriptedProgress : public IProgress {
public:
    ScriptedProgress(ScriptedHost& host, std::shared_ptr<ScriptedHost::ProgressLog> log)
        : m_host(host), m_log(std::move(log)) {}
    ~ScriptedProgress() override { m_log->destroyed = true; }
    void SetStatus(const std::string& text) override { m_log->statuses.push_back(text); }
    void SetRange(int lower, int upper) override {
        m_log->lower = lower;
        m_log->upper = upper;
        // A new range restarts the position at its lower end.
        m_log->position = lower;
    }
    void SetStep(int step) override { m_log->step = step; }
    int StepIt() override {
        // The test's hook runs before the step, as if the window handled pending events there.
        if (m_host.onProgressEvents) m_host.onProgressEvents();
        int previous = m_log->position;
        m_log->position += m_log->step;
        // Past upper the position wraps from lower by the overshoot: range 0..100, step 30,
        // position 90 becomes 120, then 0 + 20 = 20. The position before the step is returned.
        if (m_log->position > m_log->upper) m_log->position = m_log->lower + (m_log->position - m_log->upper);
        ++m_log->steps;
        return previous;
    }
    bool CheckCancelButton() override {
        if (m_host.onProgressEvents) m_host.onProgressEvents();
        ++m_log->cancelChecks;
        // The count is kept on the host, so checks add up over every progress window it made.
        ++m_host.cancelChecksSoFar;
        // Only the one check equal to cancelOnCheck reports Cancel: with 3, the third check
        // returns true and the fourth false again.
        return m_host.cancelOnCheck > 0 && m_host.cancelChecksSoFar == m_host.cancelOnCheck;
    }
    void Hide() override { m_log->hidden = true; }

private:
    ScriptedHost& m_host;
    std::shared_ptr<ScriptedHost::ProgressLog> m_log;
};

}  // namespace

// SetHost installs this host and hands back the one it replaces, which the destructor puts back;
// hosts made in nested scopes must therefore be destroyed in reverse order of creation.
ScriptedHost::ScriptedHost() : m_previous(SetHost(this)) {}

ScriptedHost::~ScriptedHost() { SetHost(m_previous); }

std::vector<std::string> ScriptedHost::MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m.text);
    return texts;
}

std::string ScriptedHost::MessageLog() const {
    std::string log;
    // Every entry begins with a newline, so a non-empty log starts with one.
    for (const auto& m : messages) log += LogEntry(m.icon, m.text);
    return log;
}

std::string ScriptedHost::LogEntry(MsgIcon icon, const std::string& text) {
    // The icon is written as its integer value.
    return "\nmessage " + std::to_string(static_cast<int>(icon)) + " " + text;
}

int ScriptedHost::MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon,
                             int defaultButton) {
    // Recorded before onMessage runs, so the hook already sees this message in messages.
    messages.push_back({text, caption, buttons, icon, defaultButton});
    if (onMessage) onMessage();
    // A box with only Ok takes nothing from answers, so tests queue answers just for real
    // questions.
    if (buttons == MsgButtons::Ok) return IDOK;  // nothing to choose: no answer is taken
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text;
        // Besides failing the test, the box gets the refusing choice so the code under test goes
        // on.
        return buttons == MsgButtons::YesNo ? IDNO : IDCANCEL;
    }
    int answer = answers.front();
    answers.pop_front();
    return answer;
}

bool ScriptedHost::ChooseOpenFile(const std::string& title, const std::string& filter, const std::string& initialPath,
                                  std::string& chosen) {
    fileTitles.push_back(title);
    fileFilters.push_back(filter);
    fileInitialPaths.push_back(initialPath);
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "unexpected file choice: " << title;
        return false;
    }
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    // A queued nullopt acts as Cancel and leaves chosen as it was.
    if (!answer) return false;
    chosen = *answer;
    return true;
}

bool ScriptedHost::ChooseSaveFile(const std::string& title, const std::string& filter,
                                  const std::string& initialPath, std::string& chosen) {
    // Save choices share the open queue and records, so tests queue both kinds in one fileAnswers
    // in call order.
    return ChooseOpenFile(title, filter, initialPath, chosen);
}

// The initial path is neither used nor recorded.
bool ScriptedHost::ChooseFolder(const std::string& title, const std::string&, std::string& chosen) {
    folderTitles.push_back(title);
    if (folderAnswers.empty()) {
        ADD_FAILURE() << "unexpected folder choice: " << title;
        return false;
    }
    auto answer = folderAnswers.front();
    folderAnswers.pop_front();
    if (!answer) return false;
    chosen = *answer;
    return true;
}

std::unique_ptr<IProgress> ScriptedHost::CreateProgress(const std::string& caption) {
    auto log = std::make_shared<ProgressLog>();
    log->caption = caption;
    progress.push_back(log);
    // The window keeps a reference to this host, so it must be destroyed before the host.
    return std::make_unique<ScriptedProgress>(*this, log);
}

void ScriptedHost::SetStatusPane(int pane, const std::string& text) { panes[pane].push_back(text); }

void ScriptedHost::BeginWaitCursor() {
    ++waitCursorDepth;
    ++waitCursorUses;
}

void ScriptedHost::EndWaitCursor() { --waitCursorDepth; }
