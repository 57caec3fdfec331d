#pragma once
// Stands between a player under the age limit and any link that leaves the game: a sum written in
// words whose answer is typed on a number pad. Only the right answer opens the link. A wrong answer
// brings a new question; after three wrong answers in a row the check stays closed for a minute (for
// the whole game, so closing and opening it again does not help). Closing the check opens nothing.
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
        int answer = 0;
    };
    static constexpr int TriesBeforeLock = 3;
    static constexpr double LockSeconds = 60;
    static constexpr size_t MaxDigits = 3;

    // Design-time fields.
    Ref<Text> questionText;
    Ref<Text> typedText;    // the answer typed so far
    Ref<Text> messageText;  // after a wrong answer, and while locked
    std::array<Ref<Button>, 10> digitButtons;
    Ref<Button> deleteButton;
    Ref<Button> okButton;
    Ref<Button> closeButton;

    // Draws a new question (unless locked) and remembers where the right answer leads.
    void Ask(std::string _url, std::function<void()> _opened = {});
    // The number pad: a digit, the last digit off, the answer given.
    void Type(int _digit);
    void DeleteDigit();
    void Submit();
    void Close();
    const Question& Current() const { return question; }
    const std::string& Typed() const { return typed; }

    // True while three wrong answers keep the check closed.
    static bool Locked();
    // Forgets the wrong answers and the lock held in memory and reads them again from the preferences,
    // as a new start does (a lock outlives the run that set it).
    static void ResetLock();
    // A new question from the game's random source.
    static Question Draw();
    // "seven", "twenty-three" (0..99).
    static std::string NumberInWords(int _value);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Show();
    Question question;
    std::string typed;
    std::string message;
    std::string url;
    std::function<void()> opened;
    bool done = false;
    bool showingLock = false;
};
