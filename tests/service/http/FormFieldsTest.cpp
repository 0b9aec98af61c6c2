/*
 * Checks which request bodies the form parser accepts and what it makes of them. An accepted body
 * is read back through Find, which gives a pointer to the decoded value, or null for a name that
 * was not sent. A refused body makes the result of Parse test as false. The malformed bodies run
 * through one parameterised test, each for a different reason.
 */
#include "service/http/FormFields.h"

#include <gtest/gtest.h>

namespace {

using Service::FormFields;

TEST(FormFieldsTest, DecodesWhatTheAppEncodes) {
    // Both %20 and + become a blank while %2b stays a plus, so "a%2bb+c" decodes to "a+b c". A
    // name with nothing after "=" is present with an empty value.
    const auto form = FormFields::Parse("us=Mar%c3%ada%20Jos%c3%a9&ps=a%2bb+c&empty=");
    ASSERT_TRUE(form);
    // The literal is split because a hex escape runs on over hex digits: "\xada" would be read as
    // one escape.
    EXPECT_EQ(*form->Find("us"),
              "Mar\xc3\xad"
              "a Jos\xc3\xa9");
    EXPECT_EQ(*form->Find("ps"), "a+b c");
    EXPECT_EQ(*form->Find("empty"), "");
    EXPECT_EQ(form->Find("missing"), nullptr);
}

TEST(FormFieldsTest, EmptyBodyHasNoFields) {
    const auto form = FormFields::Parse("");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->size(), 0u);
}

class FormFieldsRefusalTest : public testing::TestWithParam<const char*> {};

TEST_P(FormFieldsRefusalTest, IsNotAForm) { EXPECT_FALSE(FormFields::Parse(GetParam())); }

INSTANTIATE_TEST_SUITE_P(NotFormEncoded, FormFieldsRefusalTest,
                         testing::Values(R"({"us":"ana"})",  // JSON
                                         "us",               // no "="
                                         "=value",           // no name
                                         "us=a&&ps=b",       // empty pair
                                         "us=a&",            // trailing "&"
                                         "us=a%2",           // cut escape
                                         "us=a%zz",          // not hex
                                         "us=a b",           // raw blank
                                         "us=\xc3\xa9",      // raw non-ASCII
                                         "us=a\nps=b",       // raw line break
                                         "us=a&us=b"));      // a name twice

TEST(FormFieldsTest, RefusesMoreFieldsThanAnyRequestHas) {
    std::string body;
    // The loop includes MAX_FIELDS itself, so the body holds one field too many. The index keeps
    // the names distinct, so a repeated name cannot be the cause of the refusal.
    for (std::size_t i = 0; i <= FormFields::MAX_FIELDS; ++i) body += (i ? "&f" : "f") + std::to_string(i) + "=x";
    EXPECT_FALSE(FormFields::Parse(body));
    // Cutting at the last "&" leaves exactly MAX_FIELDS pairs and no trailing separator.
    EXPECT_TRUE(FormFields::Parse(body.substr(0, body.rfind('&'))));
}

}  // namespace
