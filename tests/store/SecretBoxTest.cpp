/*
 * Checks that SecretBox turns a text into a marked, unreadable value and back, using a key file
 * kept under the user's configuration folder. Values without the mark are returned unchanged, and
 * those that cannot be decrypted come back empty instead of throwing.
 */
#include "core/store/SecretBox.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using gw::store::SecretBox;

TEST(SecretBox, ProtectsAndRevealsUnderTheUsersKey)
{
    TempHome home;
    const std::string stored = SecretBox::protect("pa55=词");
    EXPECT_TRUE(stored.starts_with("enc1:"));
    EXPECT_EQ(stored.find("pa55"), std::string::npos);
    EXPECT_NE(SecretBox::protect("pa55=词"), stored); // a fresh nonce every time
    EXPECT_EQ(SecretBox::reveal(stored), "pa55=词");
    EXPECT_EQ(SecretBox::protect(""), "");

    // Older plain values pass through; damaged ones reveal nothing.
    EXPECT_EQ(SecretBox::reveal("plain old"), "plain old");
    std::string damaged = stored;
    // The replacement depends on the character found, so the value is certain to change.
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_EQ(SecretBox::reveal(damaged), "");
    EXPECT_EQ(SecretBox::reveal("enc1:###"), "");

    struct stat info
    {
    };
    ASSERT_EQ(::stat(SecretBox::keyPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(std::filesystem::file_size(SecretBox::keyPath()), 32u);
}

TEST(SecretBox, AnotherUsersKeyRevealsNothing)
{
    TempHome home;
    const std::string stored = SecretBox::protect("secret");
    ::setenv("XDG_CONFIG_HOME", (home.root() / "other").c_str(), 1);
    EXPECT_EQ(SecretBox::reveal(stored), "");
}
