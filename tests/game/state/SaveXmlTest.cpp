/*
 * Checks the XML form of the save records in both directions: ToXml gives the exact text, FromXml
 * reads a string, and LoadFrom reads a fixture file. Most tests walk a table of cases, build the
 * expected records with Character and compare them by value through ExpectSameList. The writing
 * tests pin the exact bytes, the escaping and the round trip. The reading tests pin what is
 * tolerated, what is skipped, and where in the text an error is reported. Nothing is saved to
 * disk, so the tests need no data folder and no order among themselves.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/state/SaveCharacters.h"
#include "game/state/SaveFileError.h"
#include "game/state/SaveSettings.h"
#include "game/state/SaveXMLFile.h"
#include "game/state/SaveXmlWriter.h"
#include "platform/services/TempFolder.h"
#include "support/Fixtures.h"

namespace {
// Returns a path for LoadFrom, while ReadFixture, used beside it, returns the file's contents.
std::string SaveFixture(const std::string& _name) {
    return FixturePath("saves/" + _name);
}
// The first three bytes are the UTF-8 byte order mark. The writer puts it in front, while the
// reader also accepts text without it.
const std::string Head = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
// Starts with a space so that it can follow the root's name directly.
const std::string Namespaces =
    " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

// Builds an expected record in one expression. Leaving out the layers gives a character with none.
std::shared_ptr<SaveCharacter> Character(std::string _name, int _level, std::vector<SaveLayer> _layers = {}) {
    auto character = std::make_shared<SaveCharacter>();
    character->Name = std::move(_name);
    character->Level = _level;
    // Each layer is copied into a shared record of its own, so characters built by separate calls
    // share nothing.
    for (auto& layer : _layers) character->Layers.push_back(std::make_shared<SaveLayer>(layer));
    return character;
}

void ExpectSameList(const std::vector<std::shared_ptr<SaveCharacter>>& _read,
                    const std::vector<std::shared_ptr<SaveCharacter>>& _expected) {
    // ASSERT_EQ leaves this helper at once, which keeps the loop from indexing past the shorter
    // list. It does not stop the calling test, which goes on to its next check.
    ASSERT_EQ(_read.size(), _expected.size());
    for (size_t i = 0; i < _read.size(); ++i) {
        EXPECT_TRUE(_read[i]->SameAs(*_expected[i]))
            << "character " << i << " read back as \"" << _read[i]->Name << "\" with "
            << _read[i]->Layers.size() << " layers";
    }
}

// --- Files from earlier installations ---

TEST(SaveXmlFixtures, EveryFixtureLoadsAndWritesBackByteForByte) {
    // The name's prefix picks the record type: names that begin with "settings" go through
    // SaveSettings, the others through SaveCharacters.
    for (const std::string name : {"settings-default.xml", "characters-empty.xml",
                                   "characters-unnamed-nolayers.xml", "characters-full.xml"}) {
        SCOPED_TRACE(name);
        const std::string original = ReadFixture("saves/" + name);
        ASSERT_FALSE(original.empty());
        std::string rewritten = name.rfind("settings", 0) == 0
                                    ? SaveSettings::LoadFrom(SaveFixture(name))->ToXml()
                                    : SaveCharacters::LoadFrom(SaveFixture(name))->ToXml();
        // Comparing bytes covers what a comparison of records can't see: attribute order,
        // indentation, escapes, the byte order mark and the end of the file.
        EXPECT_EQ(rewritten, original);
    }
}

TEST(SaveXmlFixtures, FullFixtureHoldsWhatItShows) {
    // The expected values are spelled out because a round trip alone would miss a mistake that
    // reading and writing share, such as two attributes swapped in both.
    auto list = SaveCharacters::LoadFrom(SaveFixture("characters-full.xml"));
    ExpectSameList(
        list->BaseCharacters,
        {Character(
             "Ana", -1,
             {{"Character", 0, 2}, {"Nose", -1, 3}, {"Eyes", 2, -1}, {"Lips", 4, -1}, {"Eyebrows", 1, -1}}),
         Character("Mara & <Co> \"quoted\" 'apos'", -1, {{"Hair", 12, 5}})});
    // The second character is named with a single space and has no layers. The space has to
    // survive, so names are not trimmed, and neither an odd name nor a missing layer list drops
    // the character.
    ExpectSameList(
        list->FullCharacters,
        {Character("Ana", 3, {{"Character", 0, 2}, {"Bluza", 3, 7}, {"Fusta", 3, 25}, {"Rochie", 3, -1}}),
         Character(" ", 0)});
    auto settings = SaveSettings::LoadFrom(SaveFixture("settings-default.xml"));
    EXPECT_TRUE(settings->AdConsent);
    EXPECT_TRUE(settings->Tutorial);
    EXPECT_EQ(settings->RateReminders, 2);
}

// --- Writing ---

TEST(SaveXmlWrite, ExactFormOfAListAndOfSettings) {
    // One list is left empty to pin its short form, <BaseCharacters />. The tab in the name has to
    // be written as &#x9; because a literal tab in an attribute is read back as a space. No line
    // break follows the last end tag.
    SaveCharacters list;
    list.FullCharacters.push_back(Character("A\tB", 4, {{"Eyes", -1, 0}}));
    EXPECT_EQ(list.ToXml(), Head + "<CharacterCollection" + Namespaces +
                                ">\n"
                                "  <BaseCharacters />\n"
                                "  <Characters>\n"
                                "    <Character Name=\"A&#x9;B\" Level=\"4\">\n"
                                "      <Layers>\n"
                                "        <Layer ID=\"Eyes\" Index=\"-1\" Color=\"0\" />\n"
                                "      </Layers>\n"
                                "    </Character>\n"
                                "  </Characters>\n"
                                "</CharacterCollection>");
    SaveSettings settings;
    // The smallest int is written as a subtraction because 2147483648 alone does not fit an int,
    // and C++ applies the minus sign only after reading the number.
    settings.RateReminders = -2147483647 - 1;
    EXPECT_EQ(settings.ToXml(), Head + "<Settings" + Namespaces +
                                    ">\n"
                                    "  <AdConsent>false</AdConsent>\n"
                                    "  <Tutorial>false</Tutorial>\n"
                                    "  <RateReminders>-2147483648</RateReminders>\n"
                                    "</Settings>");
    // A record without members closes its root at once, yet still carries the namespaces.
    EXPECT_EQ(SaveXMLFile().ToXml(), Head + "<SaveXMLFile" + Namespaces + " />");
}

// What the editors start from: a nameless character at no level, a layer record choosing nothing.
std::shared_ptr<SaveCharacter> NewCharacterWithNewLayer() {
    // Relies on the default constructors, so the values that a new record really starts with are
    // the ones tested.
    auto c = std::make_shared<SaveCharacter>();
    c->Layers.push_back(std::make_shared<SaveLayer>());
    return c;
}

TEST(SaveXmlWrite, CharacterListsRoundTrip) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<SaveCharacter>> base;
        std::vector<std::shared_ptr<SaveCharacter>> full;
    };
    // In "many", the vector constructor repeats one pointer, so a single character stands 50 times
    // in the list. It has to be written 50 times and read back as 50 entries. The whitespace case
    // holds tabs, line feeds and carriage returns, which survive only if they are written as
    // references.
    const std::vector<Case> cases = {
        {"empty lists", {}, {}},
        {"a new character with a new layer record, as made", {NewCharacterWithNewLayer()}, {}},
        {"empty name, no layers", {Character("", -1)}, {}},
        {"negative and extreme values",
         {Character("N", -1, {{"A", -1, -1}, {"B", 2147483647, -2147483647 - 1}})},
         {Character("M", -2147483647 - 1, {{"", 0, 0}})}},
        {"markup characters", {Character("a&b<c>d\"e'f", 1, {{"&<>\"'", 1, 1}})}, {}},
        {"non-ASCII names", {Character("Ioana Ștefănescu", 0)}, {Character("美咲 🌸", 1, {{"Rochie", 1, 2}})}},
        {"whitespace kept", {Character("  two  spaces ", 0)}, {Character("tab\tline\ncr\rcrlf\r\n", 2)}},
        {"many", std::vector<std::shared_ptr<SaveCharacter>>(50, Character("x", 1, {{"L", 1, 1}})),
         std::vector<std::shared_ptr<SaveCharacter>>(3, Character("y", 2))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveCharacters list;
        list.BaseCharacters = c.base;
        list.FullCharacters = c.full;
        const std::string xml = list.ToXml();
        auto read = SaveCharacters::FromXml(xml, "test");
        ExpectSameList(read->BaseCharacters, c.base);
        ExpectSameList(read->FullCharacters, c.full);
        // Writing the result again has to give the same text, which would also reveal a difference
        // that SameAs does not compare.
        EXPECT_EQ(read->ToXml(), xml);
    }
}

TEST(SaveXmlWrite, SettingsRoundTrip) {
    for (bool consent : {false, true})
        for (bool tutorial : {false, true})
            for (int32_t reminders : {0, 2, -1, 2147483647}) {
                // The loops give 2 * 2 * 4 = 16 combinations. The one with false, false and 0
                // matters most: it has to come back as written, although settings without any
                // known value are read as true, true and 2.
                SaveSettings settings;
                settings.AdConsent = consent;
                settings.Tutorial = tutorial;
                settings.RateReminders = reminders;
                auto read = SaveSettings::FromXml(settings.ToXml(), "test");
                EXPECT_EQ(read->AdConsent, consent);
                EXPECT_EQ(read->Tutorial, tutorial);
                EXPECT_EQ(read->RateReminders, reminders);
            }
}

TEST(SaveXmlWrite, CharactersXmlCannotHoldBecomeReplacementCharacters) {
    // The explicit lengths are needed where a text holds a zero byte, since a plain C string would
    // end there: "nul", the zero byte and "here" make 3 + 1 + 4 = 8. The first literal is split
    // because "\x01b" would be read as one longer hex escape.
    struct Case {
        std::string name;
        // Expects one U+FFFD for each byte that can't be kept. The cut-off sequence E2 82 gives
        // two, and a surrogate or U+FFFF, at three bytes each, gives three. After the lone C3, the
        // "(" is kept, so reading resumes at the very next byte.
        std::string readBack;
    } cases[] = {
        {std::string("a\x01"
                     "b\x1F"
                     "c",
                     5),
         "a\uFFFDb\uFFFDc"},
        {std::string("nul\0here", 8), "nul\uFFFDhere"},
        {"broken \xC3( utf-8", "broken \uFFFD( utf-8"},
        {"lone \xE2\x82 end", "lone \uFFFD\uFFFD end"},
        {"surrogate \xED\xA0\x80", "surrogate \uFFFD\uFFFD\uFFFD"},
        {"nonchar \xEF\xBF\xBF", "nonchar \uFFFD\uFFFD\uFFFD"},
        {"overlong \xC0\xAF", "overlong \uFFFD\uFFFD"},
        {"kept \x7F \u00A0 \U0010FFFF", "kept \x7F \u00A0 \U0010FFFF"},
    };
    for (const auto& c : cases) {
        SaveCharacters list;
        // The same text serves as name and as layer ID, so both attributes go through the same
        // escaping.
        list.BaseCharacters.push_back(Character(c.name, 0, {{c.name, 0, 0}}));
        auto read = SaveCharacters::FromXml(list.ToXml(), "test");
        ASSERT_EQ(read->BaseCharacters.size(), 1u);
        EXPECT_EQ(read->BaseCharacters[0]->Name, c.readBack);
        EXPECT_EQ(read->BaseCharacters[0]->Layers[0]->ID, c.readBack);
    }
}

TEST(SaveXmlWrite, EscapedSizeIsExactlyWhatIsWritten) {
    for (const std::string& value :
         {std::string(""), std::string("plain"), std::string("&<>\"'\t\n\r"),
          std::string("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), std::string("\x01\x80\xFF\xC3"),
          std::string("\xED\xA0\x80\xEF\xBF\xBE\xF4\x90\x80\x80\xE0\x80\xAF"), std::string("a\0b", 3)}) {
        // PutEscapedAttributeValue receives only a pointer and can't know how much room there is,
        // so the buffer is given the upper bound for a value of this length.
        std::string out(SaveXmlWriter::EscapedSizeBound(value.size()), '\0');
        // The return value points just past the last character written, so its distance from the
        // start is the true size to compare with.
        char* end = SaveXmlWriter::PutEscapedAttributeValue(out.data(), value);
        EXPECT_EQ(SaveXmlWriter::EscapedAttributeSize(value), static_cast<size_t>(end - out.data())) << value;
    }
    // 9 and 10 stand on either side of a change in length, and -10 takes 3 characters. INT32_MIN
    // is the hard one, as its positive value does not fit an int32_t. It takes 11 characters,
    // which fit the 16 of the buffer.
    for (int32_t number : {0, 9, 10, -1, -10, 123456, INT32_MAX, INT32_MIN}) {
        char digits[16] = {};
        EXPECT_EQ(SaveXmlWriter::IntSize(number),
                  static_cast<size_t>(SaveXmlWriter::PutInt(digits, number) - digits));
    }
}

TEST(SaveXmlWrite, NullEntriesAreLeftOut) {
    SaveCharacters list;
    // The null entry comes first, so the real character is at index 1 here and moves to index 0
    // once the text is read back.
    list.BaseCharacters = {nullptr, Character("kept", 1, {{"A", 1, 1}})};
    // A null among the layers is skipped in the same way, and the layer before it stays.
    list.BaseCharacters[1]->Layers.push_back(nullptr);
    auto read = SaveCharacters::FromXml(list.ToXml(), "test");
    ExpectSameList(read->BaseCharacters, {Character("kept", 1, {{"A", 1, 1}})});
}

// --- Reading rules ---

TEST(SaveXmlRead, SettingsReadingRules) {
    // The defaults true, true and 2 are used only when no known element is present at all. As soon
    // as one is there, the missing ones are false or 0: with just AdConsent given, the result is
    // true, false, 0. Unknown elements such as Volume don't count as known.
    struct Case {
        const char* what;
        std::string xml;
        bool adConsent;
        bool tutorial;
        // The text of an element is joined across comments and references: &#x34; is the character
        // 4, the comment adds nothing, and the 2 after it makes 42. Surrounding whitespace and a
        // leading plus sign are accepted, so "\t+7 " gives 7.
        int32_t reminders;
    } cases[] = {
        {"no byte order mark, no declaration", "<Settings><AdConsent>true</AdConsent></Settings>", true,
         false, 0},
        {"any order", "<Settings><RateReminders>5</RateReminders><Tutorial>true</Tutorial></Settings>", false,
         true, 5},
        {"no values at all take the game's defaults", "<Settings />", true, true, 2},
        {"only unknown values take the game's defaults too", "<Settings><Volume>3</Volume></Settings>", true,
         true, 2},
        {"unknown elements and attributes skipped",
         "<Settings x='1'><Volume>3</Volume><Tutorial "
         "a='b'>1<Extra/></Tutorial><AdConsent>0</AdConsent></Settings>",
         false, true, 0},
        {"XML Schema boolean forms and whitespace",
         "<Settings>\r\n\t<AdConsent> 1 </AdConsent>\r\n<Tutorial>\n true\n</Tutorial><RateReminders>\t+7 "
         "</RateReminders>"
         "</Settings>",
         true, true, 7},
        {"comments, CDATA and character references",
         "<?xml version='1.0'?><!-- saved --><Settings><AdConsent><![CDATA[true]]></AdConsent>"
         "<RateReminders>&#x34;<!--x-->2</RateReminders></Settings>",
         true, false, 42},
        {"last of a repeated element wins",
         "<Settings><RateReminders>1</RateReminders><RateReminders>3</RateReminders></Settings>", false,
         false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto settings = SaveSettings::FromXml(c.xml, "test");
        EXPECT_EQ(settings->AdConsent, c.adConsent);
        EXPECT_EQ(settings->Tutorial, c.tutorial);
        EXPECT_EQ(settings->RateReminders, c.reminders);
    }
}

TEST(SaveXmlRead, CharacterListReadingRules) {
    struct Case {
        const char* what;
        std::string xml;
        // Attributes missing in the text show up here as the constructor values: an empty name,
        // and -1 for Level, Index and Color.
        std::vector<std::shared_ptr<SaveCharacter>> base;
        std::vector<std::shared_ptr<SaveCharacter>> full;
    };
    // The last case traces the treatment of attribute values. A literal tab or line feed becomes a
    // space, and \r\n becomes a single space. &#10; and &#x9; stay a real line feed and tab, &amp;
    // becomes &, the undeclared &unknown; is kept as it stands, and &#xe9; becomes the two UTF-8
    // bytes C3 A9. In the CDATA case, the <Layers> inside is only text, so just the layer L is
    // read.
    const std::vector<Case> cases = {
        {"missing attributes keep constructor values",
         "<CharacterCollection><BaseCharacters><BaseCharacter><Layers><Layer ID='Eyes' Index='2'/><Layer "
         "Color='3'/>"
         "</Layers></BaseCharacter></BaseCharacters></CharacterCollection>",
         {Character("", -1, {{"Eyes", 2, -1}, {"", -1, 3}})},
         {}},
        {"lists and members in any order, attributes too",
         "<CharacterCollection><Characters><Character Level=' 3 ' Name='B'><Layers><Layer Color='1' ID='X' "
         "Index='0'/>"
         "</Layers></Character></Characters><BaseCharacters><BaseCharacter "
         "Name='A'/></BaseCharacters></CharacterCollection>",
         {Character("A", -1)},
         {Character("B", 3, {{"X", 0, 1}})}},
        {"unknown elements and items of the other list skipped",
         "<CharacterCollection><Note>hi</Note><BaseCharacters><Character Name='wrong list'/><BaseCharacter "
         "Name='A' Age='9'>"
         "<Shoes/><Layers><Item/><Layer ID='L' Index='1' Color='1' "
         "Size='2'/></Layers></BaseCharacter></BaseCharacters>"
         "</CharacterCollection>",
         {Character("A", -1, {{"L", 1, 1}})},
         {}},
        {"missing lists stay empty", "<CharacterCollection/>", {}, {}},
        {"declaration, document type, comments, instructions and CDATA anywhere",
         "\xEF\xBB\xBF<?xml version='1.0'?><!DOCTYPE c [<!ENTITY x 'y'>]><!-- a > b -->\n"
         "<CharacterCollection><!--c--><BaseCharacters><?pi x?><BaseCharacter Name = \"A\" >"
         "<![CDATA[<Layers><Layer ID='no'/></Layers>]]><Layers>\r\n<Layer ID='L'/></Layers></BaseCharacter>"
         "</BaseCharacters></CharacterCollection><!-- end -->\n",
         {Character("A", -1, {{"L", -1, -1}})},
         {}},
        {"unknown elements nested deeply are skipped",
         "<CharacterCollection><Deep>" +
             [] {
                 // With 100000 open elements, a reader that called itself once for each level
                 // could run out of stack. The character after them has to be read as usual.
                 std::string deep;
                 for (int i = 0; i < 100000; ++i) deep += "<d>";
                 for (int i = 0; i < 100000; ++i) deep += "</d>";
                 return deep;
             }() +
             "</Deep><Characters><Character Name='B' Level='1'/></Characters></CharacterCollection>",
         {},
         {Character("B", 1)}},
        {"attribute values are normalised as XML says; references are not",
         "<CharacterCollection><BaseCharacters><BaseCharacter "
         "Name='a\tb\nc&#10;d&#x9;e\r\nf&amp;&unknown;&#xe9;'"
         "/></BaseCharacters></CharacterCollection>",
         {Character("a b c\nd\te f&&unknown;\xC3\xA9", -1)},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = SaveCharacters::FromXml(c.xml, "test");
        ExpectSameList(list->BaseCharacters, c.base);
        ExpectSameList(list->FullCharacters, c.full);
    }
}

TEST(SaveXmlRead, ReferencesInCommentsAndCdataAreOnlyText) {
    // In ordinary text &#0; is an error, so a check that scanned the raw input for it would
    // wrongly refuse this file. Real references are still resolved: &#117; is u, which makes
    // "true", and &#50; is 2.
    auto settings = SaveSettings::FromXml(
        "<Settings><!-- &#0; --><?note &#0;?><Extra><![CDATA[&#0;]]></Extra><Tutorial>tr&#117;e</Tutorial>"
        "<RateReminders>&#50;</RateReminders></Settings>",
        "test");
    EXPECT_TRUE(settings->Tutorial);
    EXPECT_EQ(settings->RateReminders, 2);
}

TEST(SaveXmlRead, UnknownContentIsDroppedOnTheNextWrite) {
    auto settings = SaveSettings::FromXml(
        "\xEF\xBB\xBF<Settings><Extra>1</Extra><AdConsent>true</AdConsent><Tutorial>true</Tutorial>"
        "<RateReminders>2</RateReminders></Settings>",
        "test");
    // The input has no declaration, no namespaces and no indentation. Matching the whole fixture
    // shows that the writer works from the record's values and keeps nothing of the text that was
    // read.
    EXPECT_EQ(settings->ToXml(), ReadFixture("saves/settings-default.xml"));
}

// --- Errors ---

TEST(SaveXmlRead, ErrorsNameTheFileLineColumnAndReason) {
    struct Case {
        const char* what;
        // Chooses the reader: true for SaveSettings, false for SaveCharacters.
        bool settings;
        std::string xml;
        // Lines and columns count from 1, and the byte order mark takes up no column, so a file
        // with nothing after it but blanks is reported at 1:1.
        int line;
        // Counts characters, not bytes: in <Layer ID='é' Color='1.5'/> the é takes one column,
        // which puts Color at 15. A bad element value points at the element's start tag, a bad
        // attribute at its name, and a repeated attribute at its second use. A text that ends too
        // early points just past its last character: 4 spaces and "<BaseCharacter Na" make 21
        // characters, so the column is 22.
        int column;
        // A part of the message, searched for anywhere in the reason, so the wording around it may
        // change.
        std::string reason;
    } cases[] = {
        {"empty file", true, "", 1, 1, "empty"},
        {"only a byte order mark", true, "\xEF\xBB\xBF  \n", 1, 1, "no root element"},
        {"malformed", true, "<Settings>\n  <AdConsent>true</Tutorial>\n</Settings>", 2, 20, "malformed"},
        {"cut off", false, "\xEF\xBB\xBF<CharacterCollection>\n  <BaseCharacters>\n    <BaseCharacter Na", 3,
         22, "ends too early"},
        {"wrong root", true, "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<CharacterCollection />", 2, 1,
         "<CharacterCollection>"},
        {"root in a namespace prefix", false, "<x:CharacterCollection xmlns:x='u'/>", 1, 1,
         "expected <CharacterCollection>"},
        {"bad boolean", true, "<Settings>\n  <Tutorial>yes</Tutorial>\n</Settings>", 2, 3,
         "\"yes\", which is not a boolean"},
        {"True is not a boolean", true, "<Settings><AdConsent>True</AdConsent></Settings>", 1, 11,
         "not a boolean"},
        {"empty integer", true, "<Settings><RateReminders/></Settings>", 1, 11, "not an integer"},
        {"integer too large", true, "<Settings><RateReminders>2147483648</RateReminders></Settings>", 1, 11,
         "out of range"},
        {"integer too small", false,
         "<CharacterCollection><Characters><Character "
         "Level='-2147483649'/></Characters></CharacterCollection>",
         1, 45, "Level: \"-2147483649\" is out of range"},
        {"huge integer", false,
         "<CharacterCollection><Characters><Character><Layers>\n<Layer Index='99999999999999999999999'/>"
         "</Layers></Character></Characters></CharacterCollection>",
         2, 8, "out of range"},
        {"not an integer", false,
         "<CharacterCollection>\n<BaseCharacters>\n<BaseCharacter>\n<Layers>\n<Layer ID='é' Color='1.5'/>"
         "</Layers></BaseCharacter></BaseCharacters></CharacterCollection>",
         5, 15, "Color: \"1.5\" is not an integer"},
        {"hex is not an integer", true, "<Settings><RateReminders>0x10</RateReminders></Settings>", 1, 11,
         "not an integer"},
        {"text after the root", true, "<Settings/>\n\n  garbage", 3, 3, "text outside the root"},
        {"a second root", true, "<Settings/><Settings/>", 1, 12, "second root"},
        {"zero bytes from a lost write", false, std::string("\xEF\xBB\xBF<Chara\0\0\0\0", 12), 1, 7, "NUL"},
        {"a reference to U+0000 would cut the name", false,
         "<CharacterCollection><BaseCharacters><BaseCharacter Name='Ana&#0;Maria'/></BaseCharacters>"
         "</CharacterCollection>",
         1, 62, "&#0;"},
        {"an attribute given twice", false,
         "<CharacterCollection><BaseCharacters>\n<BaseCharacter Name='A' Name='B'/></BaseCharacters>"
         "</CharacterCollection>",
         2, 25, "Name given twice"},
        {"settings: a reference to U+0000 would cut the value", true,
         "<Settings>\n  <Tutorial>true&#0;garbage</Tutorial></Settings>", 2, 17, "&#0;"},
        {"settings: a surrogate by reference", true, "<Settings><Tutorial>&#xD800;</Tutorial></Settings>", 1,
         21, "&#xD800;"},
        {"settings: beyond the last code point", true, "<Settings><X>&#1114112;</X></Settings>", 1, 14,
         "&#1114112;"},
        {"settings: a reference that names no number", true,
         "<Settings><Tutorial>&#xyz;</Tutorial></Settings>", 1, 21, "&#xyz;"},
        {"settings: an attribute given twice", true,
         "<Settings>\n<Tutorial a='1' a='2'>true</Tutorial></Settings>", 2, 17, "a given twice"},
        {"end tag that closes another element", false,
         "<CharacterCollection>\n<Characters></BaseCharacters></CharacterCollection>", 2, 15,
         "does not close"},
        {"unclosed element deep in unknown content", false, "<CharacterCollection><A><B><C>", 1, 31,
         "ends too early"},
        {"second root in a character list", false, "<CharacterCollection/><CharacterCollection/>", 1, 23,
         "second root"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A try block is used in place of EXPECT_THROW because the fields of the caught error have
        // to be examined.
        try {
            if (c.settings)
                SaveSettings::FromXml(c.xml, "dir/file.xml");
            else
                SaveCharacters::FromXml(c.xml, "dir/file.xml");
            // Reached only if the reader accepted the text. It records a failure without throwing,
            // so the catch below does not run.
            ADD_FAILURE() << "read without an error";
        } catch (const SaveFileError& error) {
            // FromXml is given the text itself and takes this name for its errors, so no such file
            // has to exist.
            EXPECT_EQ(error.File(), "dir/file.xml");
            EXPECT_EQ(error.Line(), c.line) << error.what();
            EXPECT_EQ(error.Column(), c.column) << error.what();
            EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.what();
            // The full message has to begin with the file and the line, such as "dir/file.xml:2:",
            // since rfind with position 0 accepts a match only at the start.
            EXPECT_EQ(std::string(error.what()).rfind("dir/file.xml:" + std::to_string(c.line) + ":", 0), 0u)
                << error.what();
        }
    }
}
}  // namespace
