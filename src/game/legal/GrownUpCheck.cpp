#include "game/legal/GrownUpCheck.h"

#include <algorithm>
#include <vector>

#include "game/scenes/AndroidBackButton.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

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
    // Two-digit sums in words: easy for a grown-up, not something a young child reads at a glance.
    const int a = Random::Range(12, 30);
    const int b = Random::Range(6, 20);
    const int sum = a + b;
    Question q;
    q.text = "What is " + NumberInWords(a) + " plus " + NumberInWords(b) + "?";
    // Wrong answers close to the right one, so guessing by size does not help.
    std::vector<int> near = {sum - 10, sum - 2, sum - 1, sum + 1, sum + 2, sum + 10};
    for (size_t i = near.size(); i > 1; --i)
        std::swap(near[i - 1], near[static_cast<size_t>(Random::Range(0, static_cast<int>(i)))]);
    q.right = Random::Range(0, 4);
    for (int i = 0, k = 0; i < 4; ++i)
        q.answers[static_cast<size_t>(i)] = i == q.right ? sum : near[static_cast<size_t>(k++)];
    return q;
}

void GrownUpCheck::Awake() {
    for (size_t i = 0; i < answerButtons.size(); ++i)
        if (Button* b = answerButtons[i].Get())
            b->onClick.AddListener([this, i] { Answer(static_cast<int>(i)); });
    if (Button* b = closeButton.Get()) b->onClick.AddListener([this] { Close(); });
    // The back key closes the check, which opens nothing.
    if (auto* back = AndroidBackButton::Instance.Get()) back->RegisterBackClosePanel(Owner());
}

void GrownUpCheck::Ask(std::string _url, std::function<void()> _opened) {
    url = std::move(_url);
    opened = std::move(_opened);
    answered = false;
    question = Draw();
    Show();
}

void GrownUpCheck::Show() {
    if (Text* t = questionText.Get()) t->text = question.text;
    for (size_t i = 0; i < answerTexts.size(); ++i)
        if (Text* t = answerTexts[i].Get()) t->text = std::to_string(question.answers[i]);
}

void GrownUpCheck::Answer(int _index) {
    if (answered) return;  // one tap, one answer
    answered = true;
    if (_index == question.right && !url.empty()) {
        Log::Info("<<< Links >>> Grown-up check passed");
        Application::OpenURL(url);
        if (opened) opened();
    } else {
        Log::Info("<<< Links >>> Grown-up check not passed; the link stays closed");
    }
    Close();
}

void GrownUpCheck::Close() {
    answered = true;
    SceneObject::Destroy(Owner());
}
