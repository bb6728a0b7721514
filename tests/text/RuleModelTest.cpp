/*
 * Checks how option sets are read from and written to bracketed text, and that the field tables of
 * Rule and ProcessingItem are complete and in order. The tables pair each field's name with a
 * pointer to its member, which lets a test fill a whole record without naming the members.
 */
#include "core/model/ProcessingItem.h"
#include "core/model/Rule.h"
#include "core/text/SetText.h"

#include <gtest/gtest.h>

#include <set>

using namespace gw::text;

namespace {

TEST(SetText, ReadsClearTagOptionsBySubstring)
{
    // Brackets and separators carry no meaning, as "frTD frP" shows, but case does: "[frtd]" sets
    // nothing. The last case names all ten options, which fill the ten low bits, 0x3FF.
    const struct
    {
        const char* text;
        ClearTagOptions expected;
    } cases[] = {
        { "", 0 },
        { "[]", 0 },
        { "[frTable]", frTable },
        { "frTD frP", frTD | frP },
        { "[frTBODY,frTD]", frTBODY | frTD },
        { "[frtd]", 0 },
        { "[frTD,frTR,frDIV,frTable,frIMG,frURL,frSPAN,frFont,frP,frTBODY]", 0x3FF },
    };
    for (const auto& c : cases)
        EXPECT_EQ(readClearTagOptions(c.text), c.expected) << c.text;
}

TEST(SetText, WritesMembersInDeclaredOrder)
{
    EXPECT_EQ(writeClearTagOptions(0), "[]");
    // The order in the text does not depend on how the flags were combined: frTBODY is given first
    // and written last.
    EXPECT_EQ(writeClearTagOptions(frTBODY | frTD | frIMG), "[frTD,frIMG,frTBODY]");
    EXPECT_EQ(writeLocalAttachTypes(attRM | attIMG), "[attIMG,attRM]");
    EXPECT_EQ(readClearTagOptions(writeClearTagOptions(0x3FF)), 0x3FF);
}

TEST(SetText, ShortLocalAttachTextsSwitchTheMediaPassOff)
{
    // The length of the raw text decides, not the options found in it: "attI" has 4 characters and
    // is off, while "[ x ]" has 5 and is on.
    EXPECT_FALSE(localAttachPassEnabled("[]"));
    EXPECT_FALSE(localAttachPassEnabled("attI"));
    EXPECT_EQ(readLocalAttachTypes("attI"), 0);
    // Longer than 4 characters: on, even naming nothing.
    EXPECT_TRUE(localAttachPassEnabled("[ x ]"));
    EXPECT_EQ(readLocalAttachTypes("[ x ]"), 0);
    EXPECT_EQ(readLocalAttachTypes("[attIMG,attWMV]"), attIMG | attWMV);
}

// A wrong count ends this helper before fields[0] is touched, but the calling test goes on.
template <typename Record>
void expectFieldTable(std::span<const gw::model::FieldDesc<Record>> fields, std::size_t count)
{
    ASSERT_EQ(fields.size(), count);
    EXPECT_EQ(fields[0].name, "ID");
    std::set<std::string_view> names;
    for (const auto& field : fields)
        EXPECT_TRUE(names.insert(field.name).second) << "duplicate " << field.name;
}

TEST(RuleModel, FieldTablesListEveryFieldInDeclaredOrder)
{
    // Adding or removing a field means changing the count here, and the last name below if the end
    // of the table moves.
    expectFieldTable(gw::model::Rule::fields(), 73);
    EXPECT_EQ(gw::model::Rule::fields()[1].name, "Title");
    EXPECT_EQ(gw::model::Rule::fields().back().name, "RenderTimeout");
    expectFieldTable(gw::model::ProcessingItem::fields(), 19);
    EXPECT_EQ(gw::model::ProcessingItem::fields().back().name, "QuotaScript");

    // Every text field is reachable through the table: set each to its own name.
    gw::model::Rule rule;
    // Members of other types give a null pointer from get_if and keep their defaults.
    for (const auto& field : gw::model::Rule::fields()) {
        if (const auto* text = std::get_if<std::string gw::model::Rule::*>(&field.member))
            rule.*(*text) = field.name;
    }
    EXPECT_EQ(rule.titleReplacements, "CTitleRegReplace");
    // The proxy is put together from four separate text fields, so their names show that none is
    // swapped or left out.
    EXPECT_EQ(rule.proxy(), (gw::model::Proxy { "ProxyHost", "ProxyPort", "ProxyUser", "ProxyPassword" }));
    EXPECT_EQ(gw::model::Rule {}.id, 0);
}

} // namespace
