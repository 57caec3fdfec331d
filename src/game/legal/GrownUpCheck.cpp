#include "game/legal/GrownUpCheck.h"

#include <algorithm>
#include <chrono>

#include "game/scenes/AndroidBackButton.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/services/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
// Process-wide, so that a closed and reopened check remembers; and kept in the preferences, so that
// closing the game and starting it again does not give a guessing child three new tries.
constexpr const char* WrongKey = "linkWrongAnswers";
// The wall clock's seconds since the start of 2024, which an int holds for the next sixty years.
constexpr const char* LockedUntilKey = "linkLockedUntil";
constexpr long long ClockBase = 1704067200;

struct Tries {
    bool loaded = false;
    int wrongInARow = 0;
    double lockedUntil = -1;  // real time
};

long long WallSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() - ClockBase;
}

Tries& State() {
    static Tries tries;
    if (!tries.loaded) {
        tries.loaded = true;
        tries.wrongInARow = std::max(0, PreferenceStore::GetInt(WrongKey, 0));
        // What is left of a lock from an earlier run; a lock further off than a whole one means the
        // clock was changed, and is not kept.
        const long long left = PreferenceStore::GetInt(LockedUntilKey, 0) - WallSeconds();
        if (left > 0 && left <= static_cast<long long>(GrownUpCheck::LockSeconds))
            tries.lockedUntil = Time::RealTime() + static_cast<double>(left);
    }
    return tries;
}

void Keep(const Tries& _tries, long long _lockedUntilWall) {
    PreferenceStore::SetInt(WrongKey, _tries.wrongInARow);
    PreferenceStore::SetInt(LockedUntilKey, static_cast<int>(_lockedUntilWall));
    PreferenceStore::Save();
}
}  // namespace

std::string GrownUpCheck::NumberInWords(int _value) {
    static const char* const Small[] = {"zero",    "one",     "two",       "three",    "four",
                                        "five",    "six",     "seven",     "eight",    "nine",
                                        "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                        "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char* const Tens[] = {"",      "",      "twenty",  "thirty", "forty",
                                       "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (_value < 0 || _value > 99) return std::to_string(_value);
    if (_value < 20) return Small[_value];
    std::string words = Tens[_value / 10];
    if (_value % 10) words += std::string("-") + Small[_value % 10];
    return words;
}

GrownUpCheck::Question GrownUpCheck::Draw() {
    // Two-digit sums in words, typed: easy for a grown-up, not something a young child reads at a
    // glance, and about one chance in sixty for a blind guess.
    const int a = Random::Range(12, 50);
    const int b = Random::Range(6, 30);
    return Question{"What is " + NumberInWords(a) + " plus " + NumberInWords(b) + "?", a + b};
}

bool GrownUpCheck::Locked() {
    return Time::RealTime() < State().lockedUntil;
}

void GrownUpCheck::ResetLock() {
    State() = Tries{};
    State();  // read again from the preferences, as on a new start
}

void GrownUpCheck::Awake() {
    for (size_t i = 0; i < digitButtons.size(); ++i)
        if (Button* b = digitButtons[i].Get())
            b->onClick.AddListener([this, i] { Type(static_cast<int>(i)); });
    if (Button* b = deleteButton.Get()) b->onClick.AddListener([this] { DeleteDigit(); });
    if (Button* b = okButton.Get()) b->onClick.AddListener([this] { Submit(); });
    if (Button* b = closeButton.Get()) b->onClick.AddListener([this] { Close(); });
    // The back key closes the check, which opens nothing.
    if (auto* back = AndroidBackButton::Instance.Get()) back->RegisterBackClosePanel(Owner());
}

void GrownUpCheck::Ask(std::string _url, std::function<void()> _opened) {
    url = std::move(_url);
    opened = std::move(_opened);
    done = false;
    typed.clear();
    message.clear();
    question = Draw();
    Show();
}

void GrownUpCheck::Type(int _digit) {
    if (done || Locked() || _digit < 0 || _digit > 9 || typed.size() >= MaxDigits) return;
    typed += static_cast<char>('0' + _digit);
    Show();
}

void GrownUpCheck::DeleteDigit() {
    if (done || Locked() || typed.empty()) return;
    typed.pop_back();
    Show();
}

void GrownUpCheck::Submit() {
    if (done || Locked() || typed.empty()) return;
    if (std::stoi(typed) == question.answer && !url.empty()) {
        done = true;
        State().wrongInARow = 0;
        Keep(State(), 0);
        Log::Info("<<< Links >>> Grown-up check passed");
        Application::OpenURL(url);
        if (opened) opened();
        Close();
        return;
    }
    typed.clear();
    if (++State().wrongInARow >= TriesBeforeLock) {
        State().wrongInARow = 0;
        State().lockedUntil = Time::RealTime() + LockSeconds;
        Keep(State(), WallSeconds() + static_cast<long long>(LockSeconds));
        Log::Info("<<< Links >>> Grown-up check answered wrong three times; closed for a minute");
    } else {
        Keep(State(), 0);
        Log::Info("<<< Links >>> Grown-up check not passed; a new question");
        message = "Not quite. Here is a new one.";
    }
    question = Draw();
    Show();
}

void GrownUpCheck::Update() {
    // The minute is over: the pad comes back with a fresh question.
    if (showingLock && !Locked()) {
        message.clear();
        question = Draw();
        Show();
    }
}

void GrownUpCheck::Show() {
    const bool locked = Locked();
    showingLock = locked;
    if (Text* t = questionText.Get()) t->text = locked ? std::string() : question.text;
    if (Text* t = typedText.Get()) t->text = typed;
    if (Text* t = messageText.Get()) t->text = locked ? "Too many tries. Please wait a minute." : message;
    for (const Ref<Button>& key : digitButtons)
        if (Button* b = key.Get()) b->SetInteractable(!locked);
    for (Button* b : {deleteButton.Get(), okButton.Get()})
        if (b) b->SetInteractable(!locked);
}

void GrownUpCheck::Close() {
    done = true;
    SceneObject::Destroy(Owner());
}
