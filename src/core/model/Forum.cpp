#include "Forum.h"

#include <array>

namespace gw::model {

namespace {

using F = model::FieldDesc<Forum>;
const std::array kFields = {
    F { "ID", &Forum::id },
    F { "BBSNAME", &Forum::name },
    F { "BBSUrl", &Forum::url },
    F { "BBSindex", &Forum::indexPage },
    F { "BBSloginURL", &Forum::loginPage },
    F { "BBSlogoutURL", &Forum::logoutPage },
    F { "BBSreplyURL", &Forum::replyPage },
    F { "BBSregURL", &Forum::registerPage },
    F { "BBSpostURL", &Forum::postPage },
    F { "BBSCharSet", &Forum::charset },
    F { "ProxyName", &Forum::proxyHost },
    F { "ProxyPort", &Forum::proxyPort },
    F { "ProxyUser", &Forum::proxyUser },
    F { "ProxyPassword", &Forum::proxyPassword },
    F { "BbsType", &Forum::kind },
    F { "BbsLetters", &Forum::notes },
    F { "IsAvalid", &Forum::isCurrent },
    F { "FmPostType", &Forum::postEncoding },
    F { "LoginOKinfo", &Forum::loginMarkers },
    F { "PostOKinfo", &Forum::postMarkers },
    F { "UseServerPlugin", &Forum::usesPlugin },
    F { "KeyCode", &Forum::keyCode },
    F { "EmptyPostOK", &Forum::emptyAnswerPosts },
    F { "PostInterval", &Forum::postInterval },
    F { "DailyQuota", &Forum::dailyQuota },
    F { "FloodInfo", &Forum::floodMarkers },
    F { "AutoLogin", &Forum::autoLogin },
    F { "LoginNextPattern", &Forum::loginNextPattern },
    F { "PostCheckURL", &Forum::postCheckUrl },
    F { "TargetKind", &Forum::targetKind },
    F { "PostStatus", &Forum::postStatus },
    F { "UploadImages", &Forum::uploadImages },
};

} // namespace

TargetKind Forum::kindOfTarget() const
{
    if (targetKind == "wordpress")
        return TargetKind::WordPress;
    if (targetKind == "discourse")
        return TargetKind::Discourse;
    return TargetKind::Form;
}

std::span<const model::FieldDesc<Forum>> Forum::fields()
{
    return kFields;
}

} // namespace gw::model
