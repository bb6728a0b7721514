#include "BBSconfig.h"

#include <array>

namespace gw::forum {

namespace {

using F = text::FieldDesc<TBBSconfig>;
const std::array kFields = {
    F { "ID", &TBBSconfig::ID },
    F { "BBSNAME", &TBBSconfig::BBSNAME },
    F { "BBSUrl", &TBBSconfig::BBSUrl },
    F { "BBSindex", &TBBSconfig::BBSindex },
    F { "BBSloginURL", &TBBSconfig::BBSloginURL },
    F { "BBSlogoutURL", &TBBSconfig::BBSlogoutURL },
    F { "BBSreplyURL", &TBBSconfig::BBSreplyURL },
    F { "BBSregURL", &TBBSconfig::BBSregURL },
    F { "BBSpostURL", &TBBSconfig::BBSpostURL },
    F { "BBSCharSet", &TBBSconfig::BBSCharSet },
    F { "ProxyName", &TBBSconfig::ProxyName },
    F { "ProxyPort", &TBBSconfig::ProxyPort },
    F { "ProxyUser", &TBBSconfig::ProxyUser },
    F { "ProxyPassword", &TBBSconfig::ProxyPassword },
    F { "BbsType", &TBBSconfig::BbsType },
    F { "BbsLetters", &TBBSconfig::BbsLetters },
    F { "IsAvalid", &TBBSconfig::IsAvalid },
    F { "FmPostType", &TBBSconfig::FmPostType },
    F { "LoginOKinfo", &TBBSconfig::LoginOKinfo },
    F { "PostOKinfo", &TBBSconfig::PostOKinfo },
    F { "UseServerPlugin", &TBBSconfig::UseServerPlugin },
    F { "KeyCode", &TBBSconfig::KeyCode },
    F { "EmptyPostOK", &TBBSconfig::EmptyPostOK },
    F { "PostInterval", &TBBSconfig::PostInterval },
    F { "DailyQuota", &TBBSconfig::DailyQuota },
    F { "FloodInfo", &TBBSconfig::FloodInfo },
    F { "AutoLogin", &TBBSconfig::AutoLogin },
    F { "LoginNextPattern", &TBBSconfig::LoginNextPattern },
    F { "PostCheckURL", &TBBSconfig::PostCheckURL },
};

} // namespace

std::span<const text::FieldDesc<TBBSconfig>> TBBSconfig::fields()
{
    return kFields;
}

} // namespace gw::forum
