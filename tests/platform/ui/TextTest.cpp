// Text layout with the fixed-advance font (a code point is half the font size wide, a line 1.25
// times the size high): alignment, wrapping, spacing, scaling, link markup and link hit-testing.
#include <string>
#include <vector>

#include "UiWorld.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace {
class TextTest : public UiWorld {
  protected:
    // A 400 x 200 label at the bottom-left corner, font size 20: 10 px per code point, 25 px per line.
    Text* Label(const std::string& _text, Vec2 _size = {400, 200}) {
        SceneObject* o = SceneObject::Create("label");
        o->Rect().Place({0, 0}, {0, 0}, _size, {0, 0});
        Text* t = o->AddComponent<Text>();
        t->text = _text;
        t->fontSize = 20;
        return t;
    }
    std::vector<DrawCommand> Lines() {
        DrawList list;
        UI::BuildDrawList(list);
        std::vector<DrawCommand> out;
        for (const DrawCommand& c : list.Commands())
            if (c.kind == DrawKind::Text) out.push_back(c);
        return out;
    }
};
}  // namespace

TEST_F(TextTest, NineAlignments) {
    const struct {
        TextAnchor anchor;
        Vec2 topLeft;
    } cases[] = {
        {TextAnchor::UpperLeft, {0, 200}},         {TextAnchor::UpperCenter, {180, 200}},
        {TextAnchor::UpperRight, {360, 200}},      {TextAnchor::MiddleLeft, {0, 112.5f}},
        {TextAnchor::MiddleCenter, {180, 112.5f}}, {TextAnchor::MiddleRight, {360, 112.5f}},
        {TextAnchor::LowerLeft, {0, 25}},          {TextAnchor::LowerCenter, {180, 25}},
        {TextAnchor::LowerRight, {360, 25}},
    };
    Text* t = Label("abcd");
    for (const auto& c : cases) {
        t->alignment = c.anchor;
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        SCOPED_TRACE(static_cast<int>(c.anchor));
        EXPECT_EQ(lines[0].text, "abcd");
        EXPECT_NEAR(lines[0].position.x, c.topLeft.x, 1e-3);
        EXPECT_NEAR(lines[0].position.y, c.topLeft.y, 1e-3);
        EXPECT_FLOAT_EQ(lines[0].fontSize, 20);
    }
}

TEST_F(TextTest, WrapsAtSpacesKeepsBreaksAndSpacing) {
    Text* t = Label("aaa bbb ccc dddd\nee", {100, 200});
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "aaa bbb");
    EXPECT_EQ(lines[1].text, "ccc dddd");
    EXPECT_EQ(lines[2].text, "ee");
    EXPECT_NEAR(lines[1].position.y, 175, 1e-3);
    EXPECT_FLOAT_EQ(t->PreferredHeight(), 75);
    EXPECT_FLOAT_EQ(t->PreferredWidth(), 160);  // the unwrapped first line

    t->lineSpacing = 2;
    EXPECT_NEAR(Lines()[1].position.y, 150, 1e-3);
    t->wrap = false;
    lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "aaa bbb ccc dddd");

    // A word longer than the width stays whole on its own line.
    t->wrap = true;
    t->lineSpacing = 1;
    t->text = "a abcdefghijkl b";
    lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].text, "abcdefghijkl");

    // Runs of spaces at a break are dropped; the lines never run over unless a word must.
    t->text = "aaa   bbb  ccccc   d";
    lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "aaa   bbb");
    EXPECT_EQ(lines[1].text, "ccccc   d");
    t->Rect().extraSize.x = 30;
    lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].text, "bbb");
    EXPECT_EQ(lines[2].text, "ccccc");
    EXPECT_EQ(lines[3].text, "d");
}

TEST_F(TextTest, FontSizeFollowsTheScreenScale) {
    Screen::SetSize(540, 960);
    Label("abcd")->alignment = TextAnchor::UpperRight;
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].fontSize, 10);
    EXPECT_NEAR(lines[0].position.x, 180, 1e-3);  // (400 - 40) / 2 reference units
    EXPECT_NEAR(lines[0].position.y, 100, 1e-3);
}

TEST_F(TextTest, LinkMarkupIsStrippedAndHitTested) {
    Text* t = Label("Read <link=\"https://example.org/privacy\">the policy</link> now.");
    // Drawn in runs: the link in its own colour where it sits in the line.
    auto runs = Lines();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "the policy");
    EXPECT_NEAR(runs[1].position.x, 50, 1e-3);
    EXPECT_NEAR(runs[2].position.x, 150, 1e-3);
    EXPECT_EQ(runs[1].color, t->linkColor);
    EXPECT_EQ(runs[2].color, t->color);
    t->styleLinks = false;
    runs = Lines();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "Read the policy now.");

    // "go here or there": "here" covers x 30..70 and "there" 110..160 on the line y 175..200.
    t->text = "go <link=\"a\">here</link> or <link=b>there</link>";
    const struct {
        Vec2 at;
        std::string target;
    } cases[] = {{{50, 190}, "a"}, {{31, 176}, "a"}, {{130, 190}, "b"}, {{90, 190}, ""},
                 {{50, 150}, ""},  {{170, 190}, ""}, {{5, 190}, ""}};
    for (const auto& c : cases) EXPECT_EQ(t->FindLinkAt(c.at), c.target) << c.at.x << "," << c.at.y;

    // A link broken over two lines is found on both.
    SceneObject::Destroy(t->Owner());
    Frames(1);
    t = Label("xx <link=\"w\">aaaa bbbb</link>", {100, 200});
    EXPECT_EQ(t->FindLinkAt({50, 190}), "w");
    EXPECT_EQ(t->FindLinkAt({20, 165}), "w");
    EXPECT_EQ(t->FindLinkAt({60, 165}), "");
    EXPECT_EQ(t->FindLinkAt({10, 190}), "");

    // An unclosed link runs to the end; a tag without its closing bracket is shown as written.
    auto shown = [&] {
        std::vector<std::string> runs;
        for (const auto& r : Lines()) runs.push_back(r.text);
        return runs;
    };
    t->text = "<link=x>open";
    EXPECT_EQ(shown(), std::vector<std::string>{"open"});
    EXPECT_EQ(t->FindLinkAt({10, 190}), "x");
    t->text = "a <link=broken";  // wrapped at its space in the narrow label
    EXPECT_EQ(shown(), (std::vector<std::string>{"a", "<link=broken"}));
}

TEST_F(TextTest, MultiByteCharactersCountOnce) {
    Text* t = Label("\xC3\xA9t\xC3\xA9");  // "été": three code points, 30 px
    t->alignment = TextAnchor::UpperRight;
    EXPECT_NEAR(Lines()[0].position.x, 370, 1e-3);
}
