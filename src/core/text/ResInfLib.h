#pragma once

#include "FieldTable.h"

#include <span>
#include <string>
#include <vector>

namespace gw::text {

// One processing item of a rule: a row of reslib. Fields keep their column names and declared order.
struct TResInfLib
{
    int ID = 0;
    std::string Name;
    std::string StartStr;
    std::string EndStr;
    int EType = 0;
    bool ConstStr = false;
    int ComputeType = 0;
    bool MatchCount = false;
    int TypeIndex = 0;
    int FanWei = 0;
    bool ReplaceInfo = false;
    std::string Prefix;
    int Insertposition = 0;
    std::string PGDStartStr;
    std::string PGDEndStr;
    std::string ValueN;
    std::string ClearTagOptions;
    bool UbbConv = false;
    std::string QuotaScript;

    bool operator==(const TResInfLib&) const = default;

    // Every field above, in declared order.
    static std::span<const FieldDesc<TResInfLib>> fields();
};

using TUserResInfos = std::vector<TResInfLib>;

} // namespace gw::text
