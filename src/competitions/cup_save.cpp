// The saved form of a competition: its definition, its state and whether the user takes part.
#include "competitions/cup.h"
#include "competitions/definitions.h"
#include "core/error.h"
#include "world/io/team_stream.h"

namespace kvr {
namespace {

// The fewest bytes each item of a count can take (an empty STRING or a SMALL is one byte, an
// INTEGER two), so that a damaged count runs into the end of the data instead of allocating.
constexpr size_t kMinStageBytes = 24;
// Two strings and two SMALLs at one byte each, plus an INTEGER at two, make 6. A field added to
// the row must be added here as well.
constexpr size_t kMinQuotaBytes = 6;
// Three counts of two bytes (teams, groups, rounds) and two flags of one byte make 8.
constexpr size_t kMinStageStateBytes = 8;
// A team id of two bytes and a path of one.
constexpr size_t kMinTeamRowBytes = 3;
// A letter of one byte and a row count of two.
constexpr size_t kMinGroupBytes = 3;
// Seven integers of two bytes each.
constexpr size_t kMinGroupRowBytes = 14;
// Three strings of one byte and three integers of two make 9.
constexpr size_t kMinBestRowBytes = 9;

// The upper limit is left wide open, so the useful bound comes from minItemBytes and the data that
// remains. The check has to come before the caller resizes its list.
int32_t readCount(TokenReader& in, size_t minItemBytes, const char* what) {
    return checkedCount(in, readTokenInt(in), INT32_MAX, minItemBytes, what);
}

// The byte is taken as signed, so a stored 255 comes back as -1.
int8_t readSmall(TokenReader& in) {
    return int8_t(readTokenByte(in));
}

}  // namespace

// The order of these writes is the format. readCupInfo takes the fields back in the same sequence,
// so a field added or moved here must be added or moved there too, or the values after it are read
// into the wrong places.
void writeCupInfo(TokenWriter& out, const TCupInfo& info) {
    writeTokenString(out, info.id.str());
    writeTokenInt(out, info.year);
    writeTokenString(out, info.name.str());
    writeTokenString(out, info.organiser.str());
    writeTokenByte(out, info.mainStage);
    writeTokenBool(out, info.national);
    writeTokenString(out, info.holderKey.str());
    writeTokenString(out, info.hostCountry.str());
    writeTokenByte(out, info.homeRule);
    writeTokenInt(out, int32_t(info.hostVenues.size()));
    for (int32_t v : info.hostVenues) writeTokenInt(out, v);
    writeTokenInt(out, int32_t(info.stages.size()));
    for (const TStage& s : info.stages) {
        writeTokenString(out, s.id.str());
        writeTokenInt(out, s.teamCount);
        writeTokenString(out, s.shortName.str());
        writeTokenString(out, s.name.str());
        writeTokenInt(out, s.rounds);
        writeTokenByte(out, s.groups);
        // No count goes in front of the money amounts, so reader and writer depend on the list
        // having the same length on both sides.
        for (int32_t m : s.money) writeTokenInt(out, m);
        writeTokenBool(out, s.sameCountryRule);
        writeTokenString(out, s.coeffBonus.str());
        writeTokenString(out, s.coeffWin.str());
        writeTokenString(out, s.coeffDraw.str());
        writeTokenInt(out, int32_t(s.quotas.size()));
        for (const TQuota& q : s.quotas) {
            writeTokenString(out, q.source.str());
            writeTokenString(out, q.kind.str());
            writeTokenByte(out, q.place);
            writeTokenByte(out, q.path);
            writeTokenInt(out, q.count);
        }
    }
    writeTokenBool(out, info.hasGroupCoeff);
    // The list is written only behind a set flag. With the flag off, nothing follows it and any
    // coefficients held in memory are not saved.
    if (info.hasGroupCoeff) {
        writeTokenInt(out, int32_t(info.groupCoeff.size()));
        for (const std::string& c : info.groupCoeff) writeTokenString(out, c);
    }
    writeTokenBool(out, info.hasGroupMoney);
    if (info.hasGroupMoney) {
        writeTokenInt(out, int32_t(info.groupMoney.size()));
        for (int32_t m : info.groupMoney) writeTokenInt(out, m);
    }
}

void readCupInfo(TokenReader& in, TCupInfo& info) {
    // Starting from a fresh definition leaves the optional group lists empty when their flags are
    // off, instead of keeping what the caller's object held before.
    info = TCupInfo{};
    info.id = readTokenString(in);
    info.year = readTokenInt(in);
    assignElided(info.name, readTokenString(in));
    info.organiser = readTokenString(in);
    info.mainStage = readSmall(in);
    info.national = readTokenBool(in);
    info.holderKey = readTokenString(in);
    info.hostCountry = readTokenString(in);
    // Unlike the other one-byte numbers of the definition, this one is read as unsigned.
    info.homeRule = uint8_t(readTokenByte(in));
    info.hostVenues.resize(size_t(readCount(in, 2, "host venue count")));
    for (int32_t& v : info.hostVenues) v = readTokenInt(in);
    info.stages.resize(size_t(readCount(in, kMinStageBytes, "stage count")));
    for (TStage& s : info.stages) {
        s.id = readTokenString(in);
        s.teamCount = readTokenInt(in);
        s.shortName = readTokenString(in);
        s.name = readTokenString(in);
        s.rounds = readTokenInt(in);
        s.groups = readSmall(in);
        for (int32_t& m : s.money) m = readTokenInt(in);
        s.sameCountryRule = readTokenBool(in);
        // Held whole to the limit of the coefficients, before the fields cut them.
        for (Text<3>* field : {&s.coeffBonus, &s.coeffWin, &s.coeffDraw})
            assignStageCoefficient(info, s, *field, readTokenString(in));
        // Each stage carries its own quota count, so it is checked here against the data left at
        // this point, not once for the whole definition.
        s.quotas.resize(size_t(readCount(in, kMinQuotaBytes, "quota row count")));
        for (TQuota& q : s.quotas) {
            q.source = readTokenString(in);
            q.kind = readTokenString(in);
            q.place = readSmall(in);
            q.path = readSmall(in);
            q.count = readTokenInt(in);
        }
    }
    info.hasGroupCoeff = readTokenBool(in);
    if (info.hasGroupCoeff) {
        info.groupCoeff.resize(size_t(readCount(in, 1, "group coefficient count")));
        for (std::string& c : info.groupCoeff) c = readTokenString(in);
    }
    info.hasGroupMoney = readTokenBool(in);
    if (info.hasGroupMoney) {
        info.groupMoney.resize(size_t(readCount(in, 2, "group money count")));
        for (int32_t& m : info.groupMoney) m = readTokenInt(in);
    }
}

// The nation comes before the numbers here, while the semicolon text of a row puts it last. The
// two forms cannot be swapped for one another.
void writeBestList(TokenWriter& out, const TBestArray& list) {
    writeTokenInt(out, int32_t(list.size()));
    for (const TBestRow& r : list) {
        writeTokenString(out, r.name.str());
        writeTokenString(out, r.position.str());
        writeTokenString(out, r.nation.str());
        writeTokenInt(out, r.teamId);
        writeTokenInt(out, r.value);
        writeTokenInt(out, r.count);
    }
}

// The list is replaced, not extended, so rows the caller held before are gone.
void readBestList(TokenReader& in, TBestArray& list) {
    list.assign(size_t(readCount(in, kMinBestRowBytes, "statistics row count")), TBestRow{});
    for (TBestRow& r : list) {
        r.name = readTokenString(in);
        r.position = readTokenString(in);
        r.nation = readTokenString(in);
        r.teamId = readTokenInt(in);
        r.value = readTokenInt(in);
        r.count = readTokenInt(in);
    }
}

void writeCupData(TokenWriter& out, TCupData& data) {
    writeTokenInt(out, data.winner);
    writeTokenInt(out, int32_t(data.stages.size()));
    for (TStageData& s : data.stages) {
        writeTokenInt(out, int32_t(s.teams.size()));
        for (const TTeamAndPath& t : s.teams) {
            writeTokenInt(out, t.teamId);
            writeTokenByte(out, t.path);
        }
        writeTokenBool(out, s.completed);
        writeTokenBool(out, s.drawn);
        writeTokenInt(out, int32_t(s.groups.size()));
        for (const TGrp& g : s.groups) {
            writeTokenString(out, g.letter.str());
            writeTokenInt(out, int32_t(g.rows.size()));
            // The seven values have no labels, and the reader's list of pointers must name them in
            // the same order. Swapping wins and draws on one side alone would load without an
            // error and give wrong tables.
            for (const TGroupRow& r : g.rows)
                for (int32_t v : {r.teamId, r.points, r.wins, r.draws, r.losses, r.goalsFor, r.goalsAgainst})
                    writeTokenInt(out, v);
        }
        writeTokenInt(out, int32_t(s.rounds.size()));
        for (TMatchArray& round : s.rounds) writeMatchList(out, round);
    }
    // The all-star team needs only what its screen shows.
    writeTeamRecord(out, data.allStars, true);
    // The four lists look alike in the data, so only their order tells scorers from goalkeepers,
    // marks or attendances. readCupData keeps the same order.
    writeBestList(out, data.scorers);
    writeBestList(out, data.goalkeepers);
    writeBestList(out, data.marks);
    writeBestList(out, data.attendances);
}

void readCupData(TokenReader& in, size_t stageCount, TCupData& data) {
    readCupData(in, stageCount, data, world());
}

// Reads what writeCupData wrote, after clearing the state. The caller must have read the
// definition first, since the number of stages is compared with it.
void readCupData(TokenReader& in, size_t stageCount, TCupData& data, World& directory) {
    data = TCupData{};
    data.winner = readTokenInt(in);
    const int32_t stages = readCount(in, kMinStageStateBytes, "stage state count");
    // Code that works on a competition uses one index for both stage lists, as the loop in
    // CreateFromSave does. A different length is therefore refused here, before the states are
    // read.
    if (size_t(stages) != stageCount)
        in.corrupt(in.position(),
                   fmt::sprintf("%d stage states for a definition of %d stages", stages, int64_t(stageCount))
                       .c_str());
    data.stages.resize(size_t(stages));
    for (TStageData& s : data.stages) {
        s.teams.resize(size_t(readCount(in, kMinTeamRowBytes, "entered team count")));
        for (TTeamAndPath& t : s.teams) {
            t.teamId = readTokenInt(in);
            t.path = readSmall(in);
        }
        s.completed = readTokenBool(in);
        s.drawn = readTokenBool(in);
        s.groups.resize(size_t(readCount(in, kMinGroupBytes, "group count")));
        for (TGrp& g : s.groups) {
            g.letter = readTokenString(in);
            g.rows.resize(size_t(readCount(in, kMinGroupRowBytes, "group row count")));
            for (TGroupRow& r : g.rows)
                for (int32_t* v :
                     {&r.teamId, &r.points, &r.wins, &r.draws, &r.losses, &r.goalsFor, &r.goalsAgainst})
                    *v = readTokenInt(in);
        }
        s.rounds.resize(size_t(readCount(in, 2, "round count")));
        for (TMatchArray& round : s.rounds) readMatchList(in, round);
    }
    // The true must match the one given to writeTeamRecord: both sides have to agree on the short
    // form, or the lists that follow start at the wrong place.
    readTeamRecord(in, true, data.allStars, directory);
    readBestList(in, data.scorers);
    readBestList(in, data.goalkeepers);
    readBestList(in, data.marks);
    readBestList(in, data.attendances);
}

// The leading 0 is a plain integer that CreateFromSave reads and drops. The definition goes before
// the state because the reader needs its stage count.
void TCup::writeToSave(TokenWriter& out) {
    writeTokenInt(out, 0);
    writeCupInfo(out, info);
    writeCupData(out, data);
    writeTokenBool(out, userTakesPart);
}

std::unique_ptr<TCup> TCup::CreateFromSave(TokenReader& in) {
    return CreateFromSave(in, world());
}

std::unique_ptr<TCup> TCup::CreateFromSave(TokenReader& in, World& directory) {
    auto cup = std::make_unique<TCup>();
    // Read only to move past it; its value is not looked at.
    readTokenInt(in);
    readCupInfo(in, cup->info);
    readCupData(in, cup->info.stages.size(), cup->data, directory);
    cup->userTakesPart = readTokenBool(in);
    // Place and group of teams that advanced from a group stage of this competition are not saved;
    // the draw of a stage still to be drawn pairs by them, so they come back from the group tables.
    const TCupInfo& info = cup->info;
    for (size_t s = 0; s < info.stages.size(); ++s) {
        TStageData& stage = cup->data.stages[s];
        // A drawn stage has used its places and groups already, so only stages still waiting for
        // the draw need them back.
        if (stage.drawn) continue;
        for (TTeamAndPath& entry : stage.teams)
            for (const TQuota& row : info.stages[s].quotas) {
                // Only rows fed by this same competition can be answered from its own tables. Once
                // a group has been found for the team, its remaining rows are skipped.
                if (row.source != info.id || entry.group > 0) continue;
                for (size_t t = 0; t < s; ++t) {
                    // The row's kind has to be the id of an earlier stage, and that stage must
                    // have been played in groups.
                    if (info.stages[t].id != row.kind || info.stages[t].groups <= 0) continue;
                    const auto& groups = cup->data.stages[t].groups;
                    for (size_t g = 0; g < groups.size(); ++g)
                        for (size_t r = 0; r < groups[g].rows.size(); ++r)
                            if (groups[g].rows[r].teamId == entry.teamId && int32_t(r) + 1 == row.place) {
                                entry.place = row.place;
                                entry.group = int8_t(g + 1);
                            }
                }
            }
    }
    // The candidates are not among the saved fields, so they are collected again, and only after
    // the definition and the state are complete.
    cup->collectAllStarCandidates();
    return cup;
}

}  // namespace kvr
