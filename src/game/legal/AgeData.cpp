/*
 * Runs the age gate from start to removal. Start calls Load, which either restores a stored age
 * and destroys the gate, or shows the panel so that Start goes on to fill the dropdowns. A
 * complete date in OnPressOk, or OnPressCancel, sets the answer and ends in RemovePanel, which
 * saves it and destroys the owner. The answer is held in static fields, so NeedsGrownUp can still
 * read it once the gate is gone.
 */
#include "game/legal/AgeData.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "game/scenes/AndroidBackButton.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/Routine.h"
#include "platform/services/AudioPlayer.h"
#include "platform/services/PreferenceStore.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"

namespace {
constexpr int YearCount = 100;

bool Chosen(const Ref<Dropdown>& _dropdown) {
    return _dropdown && _dropdown->Value() != 0;
}

Routine PlaySound(SceneObject* _gate, AudioClipPtr _clip) {
    SceneObject* sfx = SceneObject::Create("SFX", _gate);
    auto* player = sfx->AddComponent<AudioPlayer>();
    player->clip = _clip;
    player->Play();
    const Ref<SceneObject> object(sfx);
    // The extra 0.1 s lets the clip end before its player is destroyed. The object may already be
    // gone after the wait, hence the Ref.
    co_await Seconds{player->ClipLength() + 0.1f};
    if (object) SceneObject::Destroy(object.Get());
}
}  // namespace

// The option's text is parsed because its index is not the year: with 2024 as the current year,
// option 1 is 2024 and option 2 is 2023. Text that is not a number from end to end falls back to
// the current year.
int AgeData::Year() const {
    if (Chosen(yearDropdown)) {
        const std::string& text = yearDropdown->options[static_cast<size_t>(yearDropdown->Value())];
        int year = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
        if (error == std::errc() && end == text.data() + text.size()) return year;
        Log::Warning("<<< Age >>> The year option \"" + text + "\" is not a number");
    }
    return Clock::Now().year;
}

int AgeData::Month() const {
    return Chosen(monthDropdown) ? monthDropdown->Value() : Clock::Now().month;
}

int AgeData::Day() const {
    return Chosen(dayDropdown) ? dayDropdown->Value() : Clock::Now().day;
}

// On false the owner has been handed to Destroy, so the caller must not set the gate up any
// further.
bool AgeData::Load() {
    if (PreferenceStore::HasKey(AgeKey)) {
        Age = PreferenceStore::GetInt(AgeKey, 0);
        IsUnderage = Age < ageCutoff;
        IsKnown = true;
        RemovePanel();
        return false;
    }
    if (agePanel) agePanel->SetActive(true);
    return true;
}

void AgeData::Start() {
    if (!Load()) return;
    IsActive = true;
    // The date must be answered: back does nothing while the gate is up.
    if (AndroidBackButton* back = AndroidBackButton::Instance.Get())
        back->RegisterShownPanel(Owner(), nullptr);
    const int year = Clock::Now().year;
    if (yearDropdown) {
        std::vector<std::string> years;
        // Newest first, the current year included: 2024 gives 2024 down to 1925.
        for (int y = year; y > year - YearCount; --y) years.push_back(std::to_string(y));
        yearDropdown->AddOptions(years);
        // The year counts as well as the month, since going from 2023 to 2024 gives February a
        // 29th day.
        yearListener = yearDropdown->onValueChanged.AddListener([this](int _v) { GenerateDayDropDown(_v); });
    }
    if (monthDropdown) {
        std::vector<std::string> months;
        // Month() takes the option index as the month number, so a blank entry between the names
        // would shift the months after it.
        for (const std::string& name : Clock::MonthNames())
            if (!name.empty()) months.push_back(name);
        monthDropdown->AddOptions(months);
        monthListener =
            monthDropdown->onValueChanged.AddListener([this](int _v) { GenerateDayDropDown(_v); });
    }
    GenerateDayDropDown(0);
}

// Both listeners capture this, so a dropdown that outlived the gate would call into a destroyed
// component if they stayed.
void AgeData::OnRemoved() {
    if (yearDropdown) yearDropdown->onValueChanged.RemoveListener(yearListener);
    if (monthDropdown) monthDropdown->onValueChanged.RemoveListener(monthListener);
    // A gate taken away before it was answered (its scene left) no longer counts as shown.
    IsActive = false;
}

void AgeData::GenerateDayDropDown(int) {
    if (!dayDropdown) return;
    // The day already chosen stays when the new month has it (the 31st goes in a 30-day month).
    const int chosen = dayDropdown->Value();
    const int count = Clock::DaysInMonth(Year(), Month());
    // Back to the placeholder before the list shrinks, so that the value never points past the
    // options. The resize below keeps option 0.
    dayDropdown->SetValue(0);
    if (dayDropdown->options.size() > 1) dayDropdown->options.resize(1);
    std::vector<std::string> days;
    for (int d = 1; d <= count; ++d) days.push_back(std::to_string(d));
    dayDropdown->AddOptions(days);
    if (chosen > 0 && chosen <= count) dayDropdown->SetValue(chosen);
}

int32_t AgeData::AgeOn(const DateTime& _birth, const DateTime& _now) {
    int32_t age = _now.year - _birth.year;
    // The birthday in the year of _now, 29 February moved to 28 February in a common year.
    const int month = _birth.month;
    // Born 29 February 2012, asked on 28 February 2025: the difference is 13, the day becomes
    // min(29, 28) = 28, and 13 stands. One day earlier it gives 12.
    const int day = std::min(_birth.day, Clock::DaysInMonth(_birth.year + age, month));
    // Birth is at midnight, so only the calendar day of _now matters.
    if (_now.month < month || (_now.month == month && _now.day < day)) --age;
    return age;
}

void AgeData::OnPressOk() {
    // Year(), Month() and Day() fall back to today, so without this test an untouched gate would
    // store age 0.
    if (!Chosen(yearDropdown) || !Chosen(monthDropdown) || !Chosen(dayDropdown)) {
        if (agePanel) agePanel->SetActive(false);
        if (incorrectText) incorrectText->text = GenerateIncorrectMessage();
        if (incorrectPanel) incorrectPanel->SetActive(true);
        return;
    }
    DateTime birth;
    birth.year = Year();
    birth.month = Month();
    birth.day = Day();
    Age = AgeOn(birth, Clock::Now());
    PreferenceStore::SetInt(AgeKey, Age);
    IsUnderage = Age < ageCutoff;
    IsKnown = true;
    RemovePanel();
}

// All three missing gives "Select a year, month and day", year and month "Select a year and
// month", the day alone "Select a day". OnPressOk asks for it only when something is missing.
std::string AgeData::IncorrectMessage(bool _yearMissing, bool _monthMissing, bool _dayMissing) {
    std::string message = "Select a ";
    if (_yearMissing) message += "year";
    if (_monthMissing) {
        if (_yearMissing) message += _dayMissing ? ", " : " and ";
        message += "month";
    }
    if (!_dayMissing) return message;
    if (_yearMissing || _monthMissing) message += " and ";
    return message + "day";
}

std::string AgeData::GenerateIncorrectMessage() const {
    return IncorrectMessage(!Chosen(yearDropdown), !Chosen(monthDropdown), !Chosen(dayDropdown));
}

// Cancelling is stored as an answer too: the key then exists, so the next start does not ask
// again.
void AgeData::OnPressCancel() {
    Age = 0;
    PreferenceStore::SetInt(AgeKey, 0);
    IsUnderage = true;
    IsKnown = true;
    RemovePanel();
}

void AgeData::RemovePanel() {
    // The answer must survive even if the game is closed the next moment.
    if (!PreferenceStore::Save()) Log::Error("<<< Age >>> The age answer could not be written");
    IsActive = false;
    SceneObject::Destroy(Owner());
}

void AgeData::PlayButtonSFX() {
    if (!buttonSFX) return;
    StartRoutine(PlaySound(Owner(), buttonSFX));
}

// Static, so it has no gate whose ageCutoff it could read; a stored age is compared with
// DefaultCutoff, where 12 needs a grown-up and 13 does not.
bool AgeData::NeedsGrownUp() {
    if (IsKnown) return IsUnderage;
    if (!PreferenceStore::HasKey(AgeKey)) return true;
    return PreferenceStore::GetInt(AgeKey, 0) < DefaultCutoff;
}
