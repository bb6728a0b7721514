#include "core/net/FormBodies.h"
#include "core/net/CookieJar.h"
#include "core/net/MultipartBody.h"
#include "core/net/UrlEncoding.h"
#include "core/text/LineList.h"

#include <gtest/gtest.h>

using namespace gw::net;
using gw::model::FormFields;

namespace {

std::string sent(const FormBody& body)
{
    return gw::text::joinLines(body.lines);
}

TEST(FormBodies, MultipartPartsAndTheFormAddress)
{
    const gw::model::FormFields fields = { { 0, "subject", "标题", 2, 0 },
                                           { 0, "Form-post", "post.php?a=1", 2, 0 },
                                           { 0, "content", "line1\nline2", 2, 0 },
                                           { 0, "empty", "", 2, 0 },
                                           { 0, "x Form-later", "later.php", 2, 0 } };
    const FormBody body = buildMultipartBody(fields);
    EXPECT_EQ(body.formAction, "later.php");
    const std::string boundary = body.contentType.substr(body.contentType.find('=') + 1);
    EXPECT_EQ(body.contentType, "multipart/form-data; boundary=" + boundary);
    ASSERT_EQ(boundary.size(), 27u + 15u);
    EXPECT_EQ(boundary.substr(0, 27), std::string(27, '-'));
    const std::string part = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"";
    EXPECT_EQ(sent(body),
              "\r\n" + part + "subject\"\r\n\r\n标题\r\n" + part + "content\"\r\n\r\nline1\r\nline2\r\n" + part
                  + "empty\"\r\n\r\n\r\n--" + boundary + "--\r\n");
}

TEST(FormBodies, ABoundaryInsideAValueIsReplaced)
{
    const std::string now = MultipartBody::timeBoundary();
    const gw::model::FormFields fields = { { 0, "content", "quote " + now + " and more", 2, 0 } };
    const FormBody body = buildMultipartBody(fields);
    const std::string boundary = body.contentType.substr(body.contentType.find('=') + 1);
    EXPECT_EQ(fields[0].value.find(boundary), std::string::npos);
    EXPECT_NE(sent(body).find("quote " + now + " and more"), std::string::npos);
}

TEST(FormBodies, UrlEncodedIsOneLineEndingInAmpersand)
{
    const gw::model::FormFields fields = { { 0, "sub ject", "a b&c", 2, 0 },
                                           { 0, "text", "one\r\n\t\ttwo\r\nthree\nfour", 2, 0 },
                                           { 0, "Form-f", "act.php", 2, 0 },
                                           { 0, "empty", "", 2, 0 } };
    const FormBody body = buildUrlEncodedBody(fields);
    ASSERT_EQ(body.lines.size(), 1u);
    // Line breaks are sent encoded: the forum keeps the body's lines.
    EXPECT_EQ(body.lines[0], "sub ject=a+b%26c&text=one%0d%0a%09%09two%0d%0athree%0afour&empty=&");
    EXPECT_EQ(body.formAction, "act.php");
    EXPECT_EQ(body.contentType, "application/x-www-form-urlencoded");
}

TEST(UrlEncode, KeepsTheSafeSetAndEncodesEveryOtherByte)
{
    EXPECT_EQ(urlEncode("AZaz09!$'()*-.@_"), "AZaz09!$'()*-.@_");
    EXPECT_EQ(urlEncode("a b+c/d=e~%"), "a+b%2bc%2fd%3de%7e%25");
    EXPECT_EQ(urlEncode("\xd6\xd0"), "%d6%d0");
    EXPECT_EQ(urlEncode(std::string("\0", 1)), "%00");
}

TEST(CookieJar, KeepsOrderAndFollowsSetCookie)
{
    CookieJar jar = CookieJar::fromText("a=1\r\nb=2\r\n");
    // A known name gets its new value in its old place, so b stays ahead of c.
    jar.applySetCookie("b=3; Path=/; HttpOnly");
    // Only the first equals sign divides name and value, and the spaces around both are dropped.
    jar.applySetCookie(" c = x=y ; Max-Age=10");
    jar.applySetCookie("a=; expires=Thu, 01 Jan 1970 00:00:00 GMT");
    jar.applySetCookie("garbage");
    EXPECT_EQ(jar.text(), "b=3\r\nc=x=y\r\n");
    EXPECT_EQ(jar.headerValue(), "b=3; c=x=y");
    jar.set("a", "4");
    // The removed cookie comes back at the end, not in its former place.
    EXPECT_EQ(jar.headerValue(), "b=3; c=x=y; a=4");

    // Expired cookies leave the jar, whatever value they carry; control characters never enter.
    jar.applySetCookie("b=deleted; expires=Thu, 01 Jan 1970 00:00:01 GMT; Max-Age=0; path=/");
    jar.applySetCookie("c=deleted; Max-Age=-1");
    jar.applySetCookie("d=1; expires=Thu, 01 Jan 2099 00:00:01 GMT");
    // 0x10 is not a plain number; it must not be read as 0, which would remove the cookie.
    jar.applySetCookie("e=1; Max-Age=0x10");
    jar.applySetCookie("sid=1\rauth=admin");
    jar.applySetCookie("x\ny=1");
    EXPECT_EQ(jar.text(), "a=4\r\nd=1\r\ne=1\r\n");
}

} // namespace
