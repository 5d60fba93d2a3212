/*
 * Feeds small pieces of markup to Art and checks the expanded elements, the SVG or the pixels that
 * come out. The fixture wraps each body in a root element, expands it into a Drawing and, for
 * render(), rasterises the children of that root. Tests that need shared pieces or definitions
 * write a kit into the scratch content first, since every expand() builds a new Art from the
 * sources.
 */
#include "bake/art/art.h"

#include "bake/art/raster.h"
#include "scratch_content.h"

namespace vantrel::bake {
namespace {

class ArtTest : public ScratchContent {
protected:
    Drawing expand(const std::string& body) const {
        // The wrapper lets a body hold several siblings, and the name test.xml is what error
        // messages quote for it.
        return Art(sources).expand(parse_xml("<a>" + body + "</a>", "test.xml"));
    }

    Raster render(const std::string& body) const {
        const Drawing drawing = expand(body);
        return render_svg(drawing.svg(drawing.root.children));
    }
};

TEST_F(ArtTest, EvaluatesExpressions) {
    // With w = 10 and id = 07, both conditions of the third case are false, which leaves 'p' + id;
    // the unknown name and the division by zero sit in branches that are not evaluated. The
    // remainder takes the sign of the divisor, so -10 % 3 is 2, sin() takes degrees, nth(-1) is
    // the last choice, and a doubled brace yields a plain one.
    const std::pair<std::string, std::string> cases[] = {
        {"{1 + 2 * 3 - 4 / 8}", "6.5"},
        {"{10 - 3 - 2} {-w % 3} {sin(30)}", "5 2 0.5"},
        {"{w > 5 and id == 'x' ? nowhere : w < 5 ? 1 / 0 : 'p' + id}", "p07"},
        {"{shade(#804000, -.5)} {mix(#000, #fff, .5)} {alpha(#f00, .2)}", "#402000 #808080 #ff000033"},
        {"{nth(-1, 'a', 'b', 'c')} {{w}", "c {w}"},
    };
    for (const auto& [source, value] : cases) {
        EXPECT_EQ(expand(R"(<let w="10" id="07"/><b v=")" + source + "\"/>").root.children.at(0).get("v"), value);
    }
}

TEST_F(ArtTest, DrawsPiecesWithTheirSlotInTheCallersScope) {
    // The default of last is worked out from the n that the caller passes: 3 gives 2, so rounds 0
    // and 1 draw the else branch and round 2 the slot. The slot's content sees the caller's n,
    // which is 9.
    write("art/kit.xml", R"(<kit><piece name="row" n="1" last="{n - 1}">
        <repeat count="{n}"><if test="{i == last}"><slot/></if><else><on i="{i}"/></else></repeat></piece></kit>)");
    EXPECT_EQ(to_xml(expand(R"(<let n="9"/><draw piece="row" n="3" x="5"><thing n="{n}"/></draw>)").root),
              R"(<a><g x="5"><on i="0"/><on i="1"/><thing n="9"/></g></a>)");
}

TEST_F(ArtTest, EditingOneElementKeepsTheRandomNumbersOfTheOthers) {
    const std::string twins = R"(<b v="{rand(0, 1)}"/><b v="{rand(0, 1)}"/>)";
    const auto before = expand(twins).root.children;
    const auto after = expand(R"(<c v="{rand(0, 1)}"/>)" + twins).root.children;
    EXPECT_NE(before[0].get("v"), before[1].get("v"));
    // If all numbers came from one running sequence, the new element in front would take the first
    // and shift the rest.
    EXPECT_EQ(before[0].get("v"), after[1].get("v"));
    EXPECT_EQ(before[1].get("v"), after[2].get("v"));
}

TEST_F(ArtTest, EachUseOfAPieceHasItsOwnDefinitions) {
    // Both uses define a gradient called paint; if the names met in the finished SVG, the two
    // tiles would share one colour. The raw string needs its delimiter x because the fill
    // attribute contains a parenthesis followed by a quote.
    const Raster raster = render(R"x(<piece name="tile" c="">
        <linearGradient id="paint"><stop stop-color="{c}"/></linearGradient>
        <rect width="10" height="10" fill="url(#paint)"/></piece>
        <draw piece="tile" c="#f00"/><draw piece="tile" c="#00f" x="10"/>)x");
    EXPECT_EQ(raster.box(), (Box{0, 0, 20, 10}));
    EXPECT_EQ(raster.sample(5, 5).red, 255);
    EXPECT_EQ(raster.sample(15, 5).blue, 255);
}

TEST_F(ArtTest, PropsAreClippedToTheirBox) {
    // The position is the centre: half of 32 off each coordinate gives 84 and -66.
    EXPECT_EQ(render(R"(<prop name="dot" x="100" y="-50" size="32"/>)").box(), (Box{84, -66, 32, 32}));
}

TEST_F(ArtTest, OnlyWhatIsPaintedTwiceKeepsItsLayer) {
    // Opacity can move into the paint when a shape has a fill or a stroke alone. The third circle
    // inherits a stroke on top of its fill and the last group holds overlapping circles, so fading
    // each part by itself would show the overlap.
    const std::pair<std::string, bool> cases[] = {
        {R"(<path d="M0 0H9" stroke="red" opacity=".5"/>)", false},
        {R"(<circle r="9" fill="red" opacity=".5"/>)", false},
        {R"(<g stroke="blue"><circle r="9" fill="red" opacity=".5"/></g>)", true},
        {R"(<g opacity=".5"><circle r="9"/><circle r="5"/></g>)", true},
    };
    for (const auto& [body, layered] : cases) {
        const Drawing drawing = expand(body);
        // The leading space keeps attributes such as fill-opacity from counting.
        EXPECT_EQ(drawing.svg(drawing.root.children).find(" opacity=") != std::string::npos, layered) << body;
    }
}

TEST_F(ArtTest, InputsHoldOnlyTheSharedDefinitionsInUse) {
    const auto inputs = [&](const std::string& used, const std::string& unused) {
        write("art/kit.xml", "<kit><defs><pattern id='a' href='#b'/><pattern id='b' x='" + used +
                                 "'/><pattern id='c' x='" + unused + "'/></defs></kit>");
        return expand("<rect fill='url(#a)'/>").inputs();
    };
    // Pattern a leads to b through its href, so b counts as used and c does not.
    EXPECT_EQ(inputs("1", "1"), inputs("1", "2"));
    EXPECT_NE(inputs("1", "1"), inputs("2", "1"));
}

TEST_F(ArtTest, ErrorsNameTheFileAndTheElement) {
    write("art/kit.xml",
          "<kit>\n<piece name='bad'><rect x='{oops}'/></piece>\n"
          "<piece name='loop'><draw piece='loop'/></piece></kit>");
    const std::pair<std::string, std::string> cases[] = {
        {"<draw piece='bad'/>",
         R"(content/art/kit.xml:2: <rect> x="{oops}": unknown variable oops, drawn at test.xml:2)"},
        {"<draw piece='bad' w='1'/>", R"(test.xml:2: <draw piece="bad"> has an unknown attribute w)"},
        {"<draw piece='loop'/>", R"(content/art/kit.xml:3: <draw piece="loop"> draws itself without end)"},
        {"<prop name='cat'/>", R"(test.xml:2: <prop name="cat"> is not in the prop pack)"},
        {"<rect fill='url(#sky)'/>", "test.xml:2: <rect> refers to #sky, which is not defined"},
        {"<rekt/>", "test.xml:2: <rekt> is not something that can be drawn"},
        {"<g></h>", "test.xml:2: malformed XML: invalid closing tag name"},
    };
    for (const auto& entry : cases) EXPECT_EQ(error_of([&] { render('\n' + entry.first); }), entry.second);
}

}  // namespace
}  // namespace vantrel::bake
