/*
 * Describes the columns of one reslib row as pairs of name and member pointer, so that code can
 * walk a TResInfLib without naming its members. The table is local to this file and fields() hands
 * it out as a read-only view.
 */
#include "ResInfLib.h"

#include <array>

namespace gw::text {

namespace {

using F = FieldDesc<TResInfLib>;
// The length is deduced from the entries, so a new struct member left out here still compiles but
// is missing from fields().
const std::array kFields = {
    F { "ID", &TResInfLib::ID },
    F { "Name", &TResInfLib::Name },
    F { "StartStr", &TResInfLib::StartStr },
    F { "EndStr", &TResInfLib::EndStr },
    F { "EType", &TResInfLib::EType },
    F { "ConstStr", &TResInfLib::ConstStr },
    F { "ComputeType", &TResInfLib::ComputeType },
    F { "MatchCount", &TResInfLib::MatchCount },
    F { "TypeIndex", &TResInfLib::TypeIndex },
    F { "FanWei", &TResInfLib::FanWei },
    F { "ReplaceInfo", &TResInfLib::ReplaceInfo },
    F { "Prefix", &TResInfLib::Prefix },
    F { "Insertposition", &TResInfLib::Insertposition },
    F { "PGDStartStr", &TResInfLib::PGDStartStr },
    F { "PGDEndStr", &TResInfLib::PGDEndStr },
    F { "ValueN", &TResInfLib::ValueN },
    F { "ClearTagOptions", &TResInfLib::ClearTagOptions },
    F { "UbbConv", &TResInfLib::UbbConv },
    F { "QuotaScript", &TResInfLib::QuotaScript },
};

} // namespace

std::span<const FieldDesc<TResInfLib>> TResInfLib::fields()
{
    return kFields;
}

} // namespace gw::text
