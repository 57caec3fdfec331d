#pragma once
// Stands between a player under the age limit and any link that leaves the game: a sum written in
// words with four number buttons, newly drawn each time it opens. Only the right answer opens the link;
// any other answer, or closing the check, opens nothing.
#include <array>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Button;
class Text;

class GrownUpCheck : public Component {
  public:
    struct Question {
        std::string text;  // "What is seventeen plus eight?"
        std::array<int, 4> answers{};
        int right = 0;  // index into answers
    };

    // Design-time fields.
    Ref<Text> questionText;
    std::array<Ref<Button>, 4> answerButtons;
    std::array<Ref<Text>, 4> answerTexts;
    Ref<Button> closeButton;

    // Draws a new question and remembers where the right answer leads.
    void Ask(std::string _url, std::function<void()> _opened = {});
    // The player picked answer _index (0..3): the link opens only for the right one; the check closes.
    void Answer(int _index);
    void Close();
    const Question& Current() const { return question; }

    // A new question from the game's random source.
    static Question Draw();
    // "seven", "twenty-three" (0..99).
    static std::string NumberInWords(int _value);

  protected:
    void Awake() override;

  private:
    void Show();
    Question question;
    std::string url;
    std::function<void()> opened;
    bool answered = false;
};
