#include "sample_world.h"

#include <algorithm>
#include <set>

#include "core/cp1250.h"
#include "core/error.h"
#include "core/random.h"
#include "core/strings.h"
#include "world/lineup.h"
#include "world/lookups.h"
#include "world/money.h"
#include "world/nickname.h"
#include "world/team.h"

namespace kvr::worldgen {
namespace {

// A country's youth ceiling lies this far from its top league's mean skill. Youth develop past the
// skill they are generated at: without a ceiling the world's mean climbs by a sixth in fifty
// seasons, four points below the top league's mean keep it and the gap between strong and weak
// countries within a few percent of the start.
constexpr int kYouthCeilingMargin = -4;

// The world's skills stand on the scale the game's money, crowds and stadium levels are made for: a
// top league of the first level plays at about 41, a crowd grows with a visitor above 33 and a lower
// league's ground with an eleven above 31. Squad means, regional and extra teams and the ratings of
// national teams without players of their own are each this base plus their own figure.
constexpr int kSkillBase = 10;

// A skill is drawn within 8 of its squad's mean. The strongest clubs' means stand so high that a
// plain cut at 50 piled their best players on the ceiling; above this knee the skills are pressed
// evenly into the room left below it instead, so only the very best draws touch 50.
constexpr int kSkillKnee = 44;
// The highest skill a draw reaches: a first-level top league's biggest club, a starter, +8.
constexpr int kHighestDrawnSkill = 36 + kSkillBase - 5 + 2 + 2 + 8;

// One style of names: given names, surname and town syllables, and how clubs and stadiums are named.
struct NameStyle {
    std::vector<std::string> firstNames;
    std::vector<std::string> surnameHeads, surnameTails;
    std::vector<std::string> townHeads, townTails;
    std::vector<std::string> clubFormats;  // "%s" stands for the town
    std::string stadiumFormat;
};

const std::vector<NameStyle>& styles() {
    static const std::vector<NameStyle> s = {
        // 0 Czech and Slovak
        {{"Jan",     "Petr",   "Tomáš", "Jakub",   "Lukáš",  "Martin", "Ondřej", "Filip",
          "Vojtěch", "Matěj",  "David", "Adam",    "Michal", "Radek",  "Zdeněk", "Jiří",
          "Vít",     "Štěpán", "Marek", "Dominik", "Šimon",  "Patrik"},
         {"Nov", "Dvoř",  "Kruš",  "Vlč",  "Pech", "Hruš", "Sedl",  "Kadl",  "Zem",  "Hol",
          "Rež", "Vondr", "Pokor", "Mach", "Kříž", "Bláh", "Jelín", "Straň", "Kubí", "Ryb"},
         {"ák", "ek", "ka", "ec", "ovský", "íček", "ář", "ánek", "ík", "ický", "ota", "ina"},
         {"Lip", "Brez", "Kamen", "Ostr", "Jav", "Hrad", "Luž", "Věž", "Dub", "Sokol", "Stud", "Hor", "Bystř",
          "Rokyt", "Třeb", "Zlat", "Podol", "Mlyn"},
         {"ice", "ov", "any", "ín", "ná", "ětín", "ovice", "ec", "nice", "ov nad Lesem", "á Lhota"},
         {"FK %s", "SK %s", "Slavoj %s", "Sokol %s", "Baník %s", "TJ %s", "FC %s"},
         "Stadion %s"},
        // 1 German
        {{"Lukas", "Jonas", "Felix", "Tobias", "Niklas", "Stefan", "Matthias", "Florian", "Jan", "Tim",
          "Moritz", "Simon", "Fabian", "Julian", "Kai", "Sven", "Jörg", "Dominik"},
         {"Brand", "Stein", "Hof", "Berg", "Wald", "Kraus", "Lind", "Rott", "Holz", "Feld", "Ober", "Kessel",
          "Schwarz", "Gruber"},
         {"mann", "er", "inger", "hauser", "ke", "ler", "bach", "mayer", "huber", "ner"},
         {"Alten", "Ross", "Linden", "Eich", "Tann", "Wolfs", "Sonnen", "Falken", "Kirch", "Stein", "Brunn",
          "Hohen"},
         {"dorf", "burg", "heim", "stadt", "feld", "hausen", "au", "bach", "tal"},
         {"FC %s", "SV %s", "VfL %s", "TSV %s", "SC %s", "%s 04", "Eintracht %s"},
         "Arena %s"},
        // 2 English
        {{"James", "Oliver", "Harry", "Jack", "George", "Callum", "Ryan", "Lewis", "Daniel", "Connor",
          "Ethan", "Liam", "Tom", "Sam", "Ben", "Owen", "Kieran"},
         {"Ash", "Brad", "Hol", "Wood", "Crom", "Fair", "Thorn", "Hart", "Kings", "Black", "Mil", "Stan",
          "Pem", "Whit"},
         {"ford", "ley", "wood", "ton", "ridge", "well", "by", "field", "more", "croft"},
         {"Ash", "Brook", "Mill", "Stone", "Oak", "Fern", "High", "Kings", "Elm", "Wey", "Har", "Salt"},
         {"ton", "bury", "ham", "ford", "mouth", "field", "wick", "borough", "chester"},
         {"%s United", "%s City", "%s Rovers", "%s Athletic", "%s Town", "%s Wanderers", "%s Albion"},
         "%s Park"},
        // 3 Spanish
        {{"Diego", "Javier", "Sergio", "Pablo", "Andrés", "Carlos", "Mateo", "Santiago", "Nicolás", "Rodrigo",
          "Alejandro", "Iván", "Tomás", "Emiliano", "Joaquín", "Álvaro"},
         {"Fer", "Gar", "Mor", "Cas", "Val", "Sal", "Ort", "Nav", "Ben", "Quir", "Dom", "Esc"},
         {"ández", "cía", "eno", "tillo", "verde", "ado", "iz", "ega", "arro", "ítez", "oga", "ínguez"},
         {"Villa", "Monte", "Alca", "Torre", "Vega", "Campo", "Valde", "Mira"},
         {"lba", "verde", "rrubia", "lejo", "seca", "dorada", "nueva", "llano", "flores", "mar"},
         {"CD %s", "Real %s", "Atlético %s", "%s CF", "Club %s", "Deportivo %s", "Unión %s"},
         "Estadio %s"},
        // 4 Portuguese
        {{"Joaquim", "Pedro", "Tiago", "Rafael", "Gustavo", "Lucas", "Bruno", "Thiago", "Felipe", "Vinícius",
          "Caio", "Diogo", "André", "Renato"},
         {"Sou", "Cos", "Ol", "Per", "Rod", "Alm", "Car", "Mar", "Fon", "Bar", "Tei", "Gou"},
         {"za", "ta", "iveira", "eira", "rigues", "eida", "valho", "tins", "seca", "bosa", "xeira", "lart"},
         {"Vila ", "Porto ", "Serra ", "Campo ", "Santa ", "Rio "},
         {"Verde", "Alegre", "Nova", "Bonita", "do Sul", "Grande", "Clara", "Formosa"},
         {"SC %s", "EC %s", "%s FC", "Sporting %s", "Atlético %s", "Gremio %s"},
         "Estádio %s"},
        // 5 Italian
        {{"Marco", "Luca", "Matteo", "Andrea", "Davide", "Simone", "Federico", "Lorenzo", "Riccardo",
          "Alessio", "Giacomo", "Stefano", "Nicola"},
         {"Ross", "Bian", "Ferr", "Espos", "Ric", "Mar", "Gal", "Con", "Lomb", "Col", "Sart", "Brun"},
         {"i", "chi", "ari", "ito", "ci", "ini", "etti", "oni", "elli", "ardi"},
         {"Monte", "Castel", "Porto", "Villa", "Borgo", "Rocca", "Val"},
         {"verde", "nuovo", "fiore", "rosa", "bella", "marina", "dorata", "lunga"},
         {"AC %s", "US %s", "%s Calcio", "AS %s", "Virtus %s", "Sporting %s"},
         "Stadio %s"},
        // 6 French and Belgian
        {{"Hugo", "Louis", "Théo", "Antoine", "Maxime", "Nicolas", "Julien", "Mathis", "Clément", "Romain",
          "Baptiste", "Quentin", "Rémi"},
         {"Dub", "Lef", "Mor", "Gir", "Fon", "Ber", "Roux", "Mar", "Lam", "Chev", "Gau", "Pel"},
         {"ois", "évre", "eau", "ard", "taine", "nard", "et", "chand", "bert", "alier", "tier"},
         {"Mont", "Beau", "Châ", "Ville", "Roche", "Belle"},
         {"Aubin", "mirail", "lieu", "teaubrun", "franche", "fort", "rive", "val"},
         {"FC %s", "AS %s", "Olympique %s", "Stade %s", "RC %s", "US %s"},
         "Stade %s"},
        // 7 Polish and Croatian
        {{"Kamil", "Piotr", "Krzysztof", "Bartosz", "Mateusz", "Paweł", "Łukasz", "Wojciech", "Marcin",
          "Szymon", "Ivan", "Luka", "Marko"},
         {"Kowal", "Nowa", "Wiśn", "Zieliń", "Kamiń", "Lewand", "Grab", "Krawcz", "Dąbr", "Szym", "Horv",
          "Bab"},
         {"ski", "cki", "ewski", "iak", "czyk", "owski", "ić", "ović"},
         {"Biel", "Gór", "Wol", "Zab", "Star", "Nowo", "Rad", "Lesz"},
         {"sko", "owo", "nica", "ów", "ograd", "no", "ice", "ówek"},
         {"KS %s", "Górnik %s", "LKS %s", "Polonia %s", "NK %s", "Hajduk %s"},
         "Stadion %s"},
        // 8 Nordic
        {{"Erik", "Lars", "Anders", "Magnus", "Henrik", "Jonas", "Oskar", "Emil", "Nils", "Viktor", "Rasmus",
          "Mikkel"},
         {"Lind", "Berg", "Holm", "Dahl", "Sund", "Fors", "Ny", "Ek", "Strand", "Sjö"},
         {"berg", "qvist", "ström", "gren", "lund", "sen", "gaard", "dal"},
         {"Kvarn", "Fjäll", "Sjö", "Lund", "Vik", "Strand", "Ask", "Eke"},
         {"by", "vik", "holm", "torp", "köping", "sund", "rup", "dal"},
         {"IF %s", "%s BK", "%s FF", "%s IK", "FK %s"},
         "%s Arena"},
        // 9 Hungarian
        {{"Bence", "Ádám", "Dániel", "Gergő", "Máté", "Levente", "Balázs", "Zsolt", "Péter", "Tamás"},
         {"Hor", "Var", "Tót", "Mol", "Kis", "Fark", "Bal", "Szil", "Pap", "Ger"},
         {"váth", "ga", "h", "os", "nár", "as", "ogh", "ágyi", "ai", "gely"},
         {"Szent", "Kis", "Nagy", "Fehér", "Tisza", "Bala"},
         {"vár", "falu", "halom", "egyháza", "kerék", "tó"},
         {"%s FC", "%s SE", "%s TE", "%s VSC"},
         "%s Stadion"},
        // 10 East Asian
        {{"Haruto", "Riku", "Sota", "Kenta", "Daiki", "Yuto", "Minho", "Jiwoo", "Seojun", "Hyun", "Takumi",
          "Shota"},
         {"Ka", "Ta", "Na", "Ya", "Mo", "Hi", "Sa", "Ku", "Shi", "O"},
         {"mura", "naka", "moto", "shita", "kawa", "da", "bayashi", "zaki", "mori", "hara"},
         {"Aki", "Mina", "Hika", "Kaze", "Sora", "Taka"},
         {"hama", "saki", "yama", "oka", "shima", "gawa"},
         {"%s FC", "FC %s", "%s United", "%s Stars"},
         "%s Stadium"},
        // 11 West African
        {{"Chidi", "Emeka", "Kwame", "Moussa", "Ibrahima", "Samuel", "Tunde", "Yaw", "Kofi", "Ousmane",
          "Abdou", "Sani"},
         {"Ade", "Oka", "Ba", "Ndi", "Dia", "Ko", "Ogu", "Tra", "Se", "Ma"},
         {"yemi", "for", "kaye", "aye", "llo", "né", "nle", "oré", "mbo", "wu"},
         {"Ila", "Oko", "Aba", "Kano", "Ebu", "Dara"},
         {"ro", "wa", "kuta", "fo", "nde", "mbi"},
         {"%s FC", "%s Stars", "%s Rangers", "%s United", "Racing %s"},
         "%s Stadium"},
        // 12 Arabic
        {{"Ahmed", "Mohamed", "Omar", "Karim", "Youssef", "Mahmoud", "Tarek", "Hossam", "Amr", "Hany"},
         {"Abd", "Hass", "Mans", "Kam", "Sal", "Fath", "Nas", "Rash", "Zak", "Hamd"},
         {"el", "an", "our", "ed", "y", "i", "awy", "ar"},
         {"Al-Wadi ", "Port ", "Nahr ", "Bab "},
         {"Samir", "Nur", "Zahra", "Salam", "Qasr", "Amal"},
         {"%s SC", "Ittihad %s", "%s Club", "Nadi %s"},
         "%s Stadium"},
    };
    return s;
}

struct CountrySeed {
    const char* code;
    const char* name;
    const char* association;
    const char* region;
    int style;
    int tier;  // 1 strongest .. 4 weakest
    FlagPattern flag;
    std::vector<uint32_t> colours;
    std::vector<std::pair<int, int>> divisions;  // (clubs, quality level) from the top
};

const std::vector<CountrySeed>& countrySeeds() {
    using F = FlagPattern;
    static const std::vector<CountrySeed> c = {
        {"CZE",
         "Česko",
         "FAČR",
         "uefa",
         0,
         2,
         F::HoistTriangle,
         {0xFFFFFF, 0xD7141A, 0x11457E},
         {{16, 2}, {14, 3}, {14, 3}}},
        {"SVK",
         "Slovensko",
         "SFZ",
         "uefa",
         0,
         3,
         F::StripesWithShield,
         {0xFFFFFF, 0x0B4EA2, 0xEE1C25},
         {{12, 3}}},
        {"GER",
         "Německo",
         "DFB",
         "uefa",
         1,
         1,
         F::HorizontalStripes,
         {0x000000, 0xDD0000, 0xFFCE00},
         {{18, 1}, {14, 2}}},
        {"AUT",
         "Rakousko",
         "ÖFB",
         "uefa",
         1,
         3,
         F::HorizontalStripes,
         {0xED2939, 0xFFFFFF, 0xED2939},
         {{12, 2}}},
        {"SUI", "Švýcarsko", "SFV", "uefa", 1, 3, F::Cross, {0xDA291C, 0xFFFFFF}, {{10, 3}}},
        {"ENG", "Anglie", "FA", "uefa", 2, 1, F::Cross, {0xFFFFFF, 0xCE1124}, {{20, 1}, {14, 2}}},
        {"SCO", "Skotsko", "SFA", "uefa", 2, 3, F::Saltire, {0x005EB8, 0xFFFFFF}, {{12, 2}}},
        {"ESP",
         "Španělsko",
         "RFEF",
         "uefa",
         3,
         1,
         F::HorizontalStripes,
         {0xAA151B, 0xF1BF00, 0xF1BF00, 0xAA151B},
         {{20, 1}}},
        {"POR",
         "Portugalsko",
         "FPF",
         "uefa",
         4,
         2,
         F::VerticalStripes,
         {0x006600, 0xFF0000, 0xFF0000},
         {{18, 2}}},
        {"ITA",
         "Itálie",
         "FIGC",
         "uefa",
         5,
         1,
         F::VerticalStripes,
         {0x009246, 0xFFFFFF, 0xCE2B37},
         {{20, 1}}},
        {"FRA",
         "Francie",
         "FFF",
         "uefa",
         6,
         1,
         F::VerticalStripes,
         {0x0055A4, 0xFFFFFF, 0xEF4135},
         {{18, 1}}},
        {"BEL",
         "Belgie",
         "KBVB",
         "uefa",
         6,
         2,
         F::VerticalStripes,
         {0x000000, 0xFDDA24, 0xEF3340},
         {{16, 2}}},
        {"NED",
         "Nizozemsko",
         "KNVB",
         "uefa",
         1,
         2,
         F::HorizontalStripes,
         {0xAE1C28, 0xFFFFFF, 0x21468B},
         {{18, 2}}},
        {"POL", "Polsko", "PZPN", "uefa", 7, 2, F::HorizontalStripes, {0xFFFFFF, 0xDC143C}, {{16, 2}}},
        {"CRO",
         "Chorvatsko",
         "HNS",
         "uefa",
         7,
         2,
         F::CheckedShield,
         {0xFF0000, 0xFFFFFF, 0x171796},
         {{10, 3}}},
        {"HUN",
         "Maďarsko",
         "MLSZ",
         "uefa",
         9,
         3,
         F::HorizontalStripes,
         {0xCE2939, 0xFFFFFF, 0x477050},
         {{12, 3}}},
        {"SWE", "Švédsko", "SvFF", "uefa", 8, 3, F::NordicCross, {0x006AA7, 0xFECC00}, {{16, 3}}},
        {"DEN", "Dánsko", "DBU", "uefa", 8, 3, F::NordicCross, {0xC8102E, 0xFFFFFF}, {{12, 3}}},
        {"NOR", "Norsko", "NFF", "uefa", 8, 4, F::NordicCross, {0xBA0C2F, 0xFFFFFF, 0x00205B}, {}},
        {"BRA", "Brazílie", "CBF", "conmebol", 4, 1, F::Disc, {0x009C3B, 0xFFDF00, 0x002776}, {{20, 1}}},
        {"ARG",
         "Argentina",
         "AFA",
         "conmebol",
         3,
         1,
         F::HorizontalStripes,
         {0x74ACDF, 0xFFFFFF, 0x74ACDF},
         {{20, 2}}},
        {"URU",
         "Uruguay",
         "AUF",
         "conmebol",
         3,
         2,
         F::HorizontalStripes,
         {0xFFFFFF, 0x0038A8, 0xFFFFFF, 0x0038A8, 0xFFFFFF},
         {{12, 3}}},
        {"COL",
         "Kolumbie",
         "FCF",
         "conmebol",
         3,
         3,
         F::HorizontalStripes,
         {0xFCD116, 0xFCD116, 0x003893, 0xCE1126},
         {}},
        {"CHI",
         "Chile",
         "FFCh",
         "conmebol",
         3,
         3,
         F::CantonStar,
         {0xFFFFFF, 0xD52B1E, 0x0039A6, 0xFFFFFF},
         {}},
        {"MEX",
         "Mexiko",
         "FMF",
         "concacaf",
         3,
         2,
         F::StripesWithEmblem,
         {0x006847, 0xFFFFFF, 0xCE1126, 0x8C5A2B},
         {{18, 2}}},
        {"USA",
         "USA",
         "USSF",
         "concacaf",
         2,
         2,
         F::HorizontalStripes,
         {0xB22234, 0xFFFFFF, 0xB22234, 0xFFFFFF, 0xB22234, 0xFFFFFF, 0xB22234},
         {{16, 2}}},
        {"CRC",
         "Kostarika",
         "FCRF",
         "concacaf",
         3,
         3,
         F::HorizontalStripes,
         {0x002B7F, 0xFFFFFF, 0xCE1126, 0xCE1126, 0xFFFFFF, 0x002B7F},
         {}},
        {"JPN", "Japonsko", "JFA", "afc", 10, 2, F::Disc, {0xFFFFFF, 0xBC002D}, {{18, 2}}},
        {"KOR", "Jižní Korea", "KFA", "afc", 10, 2, F::SplitDisc, {0xFFFFFF, 0xCD2E3A, 0x0047A0}, {}},
        {"AUS", "Austrálie", "FA", "afc", 2, 3, F::Stars, {0x00008B, 0xFFFFFF}, {}},
        {"NGA", "Nigérie", "NFF", "caf", 11, 2, F::VerticalStripes, {0x008751, 0xFFFFFF, 0x008751}, {}},
        {"SEN", "Senegal", "FSF", "caf", 11, 2, F::VerticalStripes, {0x00853F, 0xFDEF42, 0xE31B23}, {}},
        {"CMR", "Kamerun", "FCAF", "caf", 11, 3, F::VerticalStripes, {0x007A5E, 0xCE1126, 0xFCD116}, {}},
        {"EGY",
         "Egypt",
         "EFA",
         "caf",
         12,
         3,
         F::HorizontalStripes,
         {0xCE1126, 0xFFFFFF, 0x000000},
         {{14, 3}}},
        {"NZL", "Nový Zéland", "NZF", "ofc", 2, 4, F::Stars, {0x00247D, 0xCC142B, 0xFFFFFF}, {}},
        {"FIJ", "Fidži", "FFA", "ofc", 2, 4, F::Stars, {0x68BFE5, 0xFFFFFF, 0x002868}, {}},
    };
    return c;
}

// Each country's people in thousands, an invented figure of about the country's size; the draws made
// in makeCountry scatter the last digits.
int populationThousands(const std::string& code) {
    static const std::pair<const char*, int> table[] = {
        {"CZE", 10'480},  {"SVK", 5'360},  {"GER", 82'900},  {"AUT", 8'870},   {"SUI", 8'610},
        {"ENG", 55'700},  {"SCO", 5'310},  {"ESP", 47'100},  {"POR", 10'190},  {"ITA", 58'300},
        {"FRA", 66'800},  {"BEL", 11'540}, {"NED", 17'600},  {"POL", 37'200},  {"CRO", 3'840},
        {"HUN", 9'540},   {"SWE", 10'310}, {"DEN", 5'820},   {"NOR", 5'390},   {"BRA", 211'600},
        {"ARG", 45'300},  {"URU", 3'380},  {"COL", 51'200},  {"CHI", 19'300},  {"MEX", 126'900},
        {"USA", 329'800}, {"CRC", 5'080},  {"JPN", 123'700}, {"KOR", 51'300},  {"AUS", 26'100},
        {"NGA", 216'400}, {"SEN", 17'600}, {"CMR", 27'500},  {"EGY", 108'900}, {"NZL", 5'060},
        {"FIJ", 880},
    };
    for (const auto& [c, thousands] : table)
        if (code == c) return thousands;
    raise("sample world: no population for %s", code);
}

// The neighbour each country's clubs from abroad come from: a country of this world that borders it,
// or for an island, or a country bordering none of them, the nearest one of its confederation.
const std::string& neighbourOf(const std::string& code) {
    static const std::pair<std::string, std::string> table[] = {
        {"CZE", "SVK"}, {"SVK", "CZE"}, {"GER", "NED"}, {"AUT", "GER"}, {"SUI", "AUT"}, {"ENG", "SCO"},
        {"SCO", "ENG"}, {"ESP", "POR"}, {"POR", "ESP"}, {"ITA", "SUI"}, {"FRA", "BEL"}, {"BEL", "NED"},
        {"NED", "BEL"}, {"POL", "CZE"}, {"CRO", "HUN"}, {"HUN", "AUT"}, {"SWE", "NOR"}, {"DEN", "GER"},
        {"NOR", "SWE"}, {"BRA", "URU"}, {"ARG", "CHI"}, {"URU", "ARG"}, {"COL", "BRA"}, {"CHI", "ARG"},
        {"MEX", "USA"}, {"USA", "MEX"}, {"CRC", "MEX"}, {"JPN", "KOR"}, {"KOR", "JPN"}, {"AUS", "JPN"},
        {"NGA", "CMR"}, {"SEN", "NGA"}, {"CMR", "NGA"}, {"EGY", "NGA"}, {"NZL", "FIJ"}, {"FIJ", "NZL"},
    };
    for (const auto& [country, neighbour] : table)
        if (code == country) return neighbour;
    raise("sample world: no neighbour for %s", code);
}

const char* const kRegions[][4] = {
    {"uefa", "UEFA", "1954", "Nyon"},          {"conmebol", "CONMEBOL", "1916", "Luque"},
    {"concacaf", "CONCACAF", "1961", "Miami"}, {"afc", "AFC", "1954", "Kuala Lumpur"},
    {"caf", "CAF", "1957", "Káhira"},          {"ofc", "OFC", "1966", "Auckland"},
};

// Folds the letters the name styles use to plain lower-case ASCII, for team keys.
std::string asciiKey(const std::string& text) {
    static const std::pair<const char*, const char*> folds[] = {
        {"á", "a"}, {"à", "a"}, {"â", "a"}, {"ã", "a"}, {"ä", "a"}, {"ą", "a"}, {"č", "c"}, {"ć", "c"},
        {"ç", "c"}, {"ď", "d"}, {"é", "e"}, {"è", "e"}, {"ě", "e"}, {"ê", "e"}, {"ę", "e"}, {"í", "i"},
        {"î", "i"}, {"ł", "l"}, {"ľ", "l"}, {"ň", "n"}, {"ń", "n"}, {"ó", "o"}, {"ô", "o"}, {"ö", "o"},
        {"ő", "o"}, {"ř", "r"}, {"š", "s"}, {"ś", "s"}, {"ť", "t"}, {"ú", "u"}, {"ů", "u"}, {"ü", "u"},
        {"ý", "y"}, {"ž", "z"}, {"ź", "z"}, {"ż", "z"}, {"Á", "a"}, {"Č", "c"}, {"Š", "s"}, {"Ž", "z"},
        {"Ř", "r"}, {"Ú", "u"}, {"Í", "i"}, {"É", "e"}, {"Ä", "a"}, {"Ö", "o"}, {"Ü", "u"}, {"Ł", "l"},
    };
    std::string s = toLower(text), out;
    for (size_t i = 0; i < s.size();) {
        bool folded = false;
        for (auto [from, to] : folds) {
            size_t n = std::char_traits<char>::length(from);
            if (s.compare(i, n, from) == 0) {
                out += to;
                i += n;
                folded = true;
                break;
            }
        }
        if (folded) continue;
        char c = s[i++];
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
    }
    return out;
}

std::string format1(const std::string& fmt, const std::string& arg) {
    std::string out = fmt;
    auto p = out.find("%s");
    if (p != std::string::npos) out.replace(p, 2, arg);
    return out;
}

class Generator {
  public:
    explicit Generator(int scale) : scale_(scale), r_(20260601u) {}

    SampleWorld build() {
        SampleWorld w;
        for (auto& reg : kRegions) w.regions.push_back({reg[0], reg[1], reg[2], reg[3], {}});
        for (const auto& seed : countrySeeds()) w.countries.push_back(makeCountry(seed, w));
        for (auto& c : w.countries) fillLeagues(c, w);
        for (auto& c : w.countries) fillOtherClubs(c, w);
        clashingKits(w);
        for (int i = 0; i < 12; ++i) w.uefaExtra.push_back(extraTeam(w, "uefa"));
        for (int i = 0; i < 6; ++i) w.conmebolExtra.push_back(extraTeam(w, "conmebol"));
        addCompetitionTeams(w);
        nicknamedPlayer(w);
        addReserveTeams(w);
        return w;
    }

  private:
    const std::string& pick(const std::vector<std::string>& v) {
        return v[r_.next(static_cast<int>(v.size()))];
    }
    int between(int lo, int hi) { return lo + r_.next(hi - lo + 1); }

    std::string town(int style) {
        const auto& s = styles()[style];
        // Plain names first; once they run short, qualified ones ("Horní ...", "... Norte").
        static const std::vector<std::vector<std::string>> qualifiers = {
            {"Horní %s", "Dolní %s", "Velké %s", "Malé %s"},
            {"Bad %s", "%s am See", "Neu-%s", "Ober-%s"},
            {"North %s", "%s Green", "Upper %s", "%s Vale"},
            {"%s Norte", "%s del Sur", "Nueva %s", "%s Alto"},
            {"%s do Norte", "Nova %s", "%s Velha", "Santo %s"},
            {"%s Alta", "%s Marittima", "Nuova %s", "San %s"},
            {"%s-sur-Mer", "Neuville-%s", "%s-le-Haut", "Port-%s"},
            {"%s Górny", "%s Dolny", "Nowy %s", "Stary %s"},
            {"Norra %s", "Södra %s", "%s Nya", "Öster %s"},
            {"%s-Újváros", "Kis-%s", "Felső-%s", "Alsó-%s"},
            {"Shin-%s", "Higashi-%s", "Nishi-%s", "Kita-%s"},
            {"New %s", "%s East", "%s West", "Port %s"},
            {"%s el-Gadida", "Kafr %s", "%s Bahri", "Tell %s"}};
        for (int attempt = 0;; ++attempt) {
            std::string t = pick(s.townHeads) + pick(s.townTails);
            if (attempt >= 40) t = format1(pick(qualifiers[style]), t);
            if (attempt >= 400) t += " " + std::to_string(attempt);  // never loop for ever
            if (!usedTowns_.count(t) && t.size() <= 30) {
                usedTowns_.insert(t);
                return t;
            }
        }
    }

    std::string surname(int style) {
        const auto& s = styles()[style];
        std::string head = pick(s.surnameHeads);
        return head + pick(s.surnameTails);
    }

    SampleCountry makeCountry(const CountrySeed& seed, SampleWorld& w) {
        SampleCountry c;
        c.code = seed.code;
        c.name = seed.name;
        c.association = seed.association;
        c.region = seed.region;
        c.language = seed.style;
        c.flag = seed.flag;
        c.flagColours = seed.colours;
        const auto& st = styles()[seed.style];
        c.city = town(seed.style);
        c.stadium = format1(st.stadiumFormat, c.city);
        c.stadiumCapacity = between(20, 80) * 1000;
        const int thousands = between(1, 120);
        const int units = between(0, 999);
        c.population = (populationThousands(c.code) + thousands) * 1000 + units;
        for (int i = 0; i < 4; ++i)
            c.ratings[i] = std::clamp(46 + kSkillBase - seed.tier * 5 + between(-3, 3), 10, 50);
        c.firstNames = st.firstNames;
        std::set<std::string> seen;
        for (const auto& h : st.surnameHeads)
            for (const auto& t : st.surnameTails)
                if (seen.insert(h + t).second) c.surnames.push_back(h + t);
        for (int i = 0; i < 6; ++i) {
            int v = std::max(0, (5 - seed.tier) * 4000 + between(-2500, 2500));
            c.coefficients.push_back(std::to_string(v / 1000) + "." + std::to_string(v % 1000 / 100) +
                                     std::to_string(v % 100 / 10) + std::to_string(v % 10));
        }
        for (auto& reg : w.regions)
            if (reg.code == c.region) reg.members.push_back(c.code);
        return c;
    }

    std::string uniqueKey(const std::string& base, const SampleWorld& w) {
        std::string key = asciiKey(base).substr(0, 18);
        if (key.empty()) key = "klub";
        std::string k = key;
        for (int n = 2; usedKeys_.count(k) || isCountryCode(k, w); ++n)
            k = key.substr(0, 17) + std::to_string(n);
        usedKeys_.insert(k);
        return k;
    }

    static bool isCountryCode(const std::string& k, const SampleWorld& w) {
        for (const auto& c : w.countries)
            if (toLower(c.code) == k) return true;
        for (const auto& s : countrySeeds())
            if (toLower(s.code) == k) return true;
        return false;
    }

    std::string nationFor(const std::string& home, const SampleWorld& w) {
        int roll = r_.next(100);
        if (roll < 85 || w.countries.size() < 2) return home;
        return w.countries[r_.next(static_cast<int>(w.countries.size()))].code;
    }

    static const SampleCountry& countryOf(const std::string& code, const SampleWorld& w) {
        for (const auto& c : w.countries)
            if (c.code == code) return c;
        raise("sample world: no country %s", code);
    }

    SamplePlayer player(char pos, int mean, const std::string& nation, const SampleWorld& w, int baseYear) {
        SamplePlayer p;
        const auto& nc = countryOf(nation, w);
        p.name = pick(nc.firstNames) + " ," + pick(nc.surnames);
        p.position = pos;
        p.nation = nation;
        int age = pos == 'B' ? between(18, 36) : between(17, 34);
        p.birthYear = baseYear - age;
        p.fs = skill(mean);
        p.ts = skill(mean);
        return p;
    }

    // mean - 8 .. mean + 8, evenly. The draw is in hundredths, its whole part the draw of 17 values
    // made before; only a skill above the knee uses the hundredths, to be pressed under 50 smoothly.
    int skill(int mean) {
        const int hundredths = r_.next(17 * 100);
        const int plain = mean - 8 + hundredths / 100;
        if (plain <= kSkillKnee) return std::clamp(plain, 1, 50);
        const double above = mean - 8 + hundredths / 100.0 - kSkillKnee;
        const double room = double(50 + 1 - kSkillKnee) / double(kHighestDrawnSkill + 1 - kSkillKnee);
        return std::min(50, kSkillKnee + int(above * room));
    }

    // Deals find players by their stored name, so a club's namesakes are renamed: the later one
    // takes the next surname of his nation's list, or the next first name too. No draw is made,
    // so the rest of the world stays as it was.
    void uniqueNames(SampleClub& k, const SampleWorld& w) {
        std::set<std::string> taken;
        for (SamplePlayer& p : k.players) {
            if (taken.insert(utf8Left(p.name, 40)).second) continue;
            const SampleCountry& nc = countryOf(p.nation, w);
            const size_t comma = p.name.find(" ,");
            const size_t first0 =
                size_t(std::find(nc.firstNames.begin(), nc.firstNames.end(), p.name.substr(0, comma)) -
                       nc.firstNames.begin());
            const size_t sur0 =
                size_t(std::find(nc.surnames.begin(), nc.surnames.end(), p.name.substr(comma + 2)) -
                       nc.surnames.begin());
            const size_t combinations = nc.firstNames.size() * nc.surnames.size();
            for (size_t step = 1; step < combinations; ++step) {
                const size_t sur = (sur0 + step) % nc.surnames.size();
                const size_t first = (first0 + (sur0 + step) / nc.surnames.size()) % nc.firstNames.size();
                const std::string name = nc.firstNames[first] + " ," + nc.surnames[sur];
                if (taken.insert(utf8Left(name, 40)).second) {
                    p.name = name;
                    break;
                }
            }
        }
    }

    // Where a club comes from when not from its league's country.
    struct Origin {
        std::string country;     // a guest from abroad: its own country
        std::string altCountry;  // a club shown as a neighbour's, in its league's country
    };

    // A few first-league clubs come from a neighbour: the last of the English and German leagues
    // plays there as a guest, and every ninth club from the fifth on shows the neighbour as its
    // second country.
    static Origin firstLeagueOrigin(const SampleCountry& c, int index, int clubs) {
        for (auto [league, guest] : {std::pair{"ENG", "SCO"}, std::pair{"GER", "AUT"}})
            if (c.code == league && index == clubs - 1) return {guest, ""};
        if (index % 9 == 4) return {"", neighbourOf(c.code)};
        return {};
    }

    SampleClub club(const SampleCountry& c, int division, int level, const SampleWorld& w, int index,
                    const Origin& origin = {}) {
        const auto& st = styles()[c.language];
        SampleClub k;
        std::string t = town(c.language);
        k.name = format1(pick(st.clubFormats), t);
        if (k.name.size() > 40) k.name = t;
        k.shortName = utf8Left(t, 20);
        k.key = uniqueKey(t, w);
        k.stadium = format1(st.stadiumFormat, t);
        const int stadiumSize = between(4, 40);
        k.country = origin.country.empty() ? c.code : origin.country;
        k.altCountry = origin.altCountry;
        k.division = division;
        static const uint32_t palette[] = {0xC8102E, 0x0033A0, 0x00843D, 0xFFD100, 0x000000, 0xFFFFFF,
                                           0x7A1F3D, 0x5CB8E4, 0xF57F20, 0x4B2E83, 0x8B0000, 0x006D5B};
        int a = r_.next(12), b = r_.next(11);
        if (b >= a) ++b;
        k.colour1 = palette[a];
        k.colour2 = palette[b];
        static const char* const versions[] = {"v2", "v2", "*", "v1", "+"};
        k.fileVersion = versions[index % 5];
        drawSquad(k, division, level, w, standing(stadiumSize));
        k.capacity = fittingCapacity(k, level, stadiumSize);
        return k;
    }

    // A club's standing in its league (-2..2) from its ground's size (4..40): the big clubs have
    // the stronger squads, and with them the better pitch, facilities and the larger stadium.
    static int standing(int size) { return (size - 4) * 5 / 37 - 2; }

    // The squad: a starting eleven, substitutes and reserves around the league's mean skill, their
    // names unique within the club, and most of them numbered. The mean is about 41 in a top league
    // of the first level, five less for each level below, three for each division, and the club's
    // standing on top. Most players come from the country the club is shown with.
    void drawSquad(SampleClub& k, int division, int level, const SampleWorld& w, int clubStanding = 0) {
        // Starting eleven in a formation with 3-5 defenders, 3-5 midfielders and 1-4 forwards.
        static const int formations[][3] = {{4, 4, 2}, {4, 3, 3}, {3, 5, 2}, {5, 3, 2}, {4, 5, 1}, {3, 4, 3}};
        const auto& f = formations[r_.next(6)];
        const int mean = 36 + kSkillBase - level * 5 - (division - 1) * 3 + clubStanding;
        const int baseYear = w.baseYear;
        const std::string home = k.altCountry.empty() ? k.country : k.altCountry;
        auto add = [&](char pos, int m) {
            k.players.push_back(player(pos, m, nationFor(home, w), w, baseYear));
        };
        add('B', mean + 2);
        for (int i = 0; i < f[0]; ++i) add('O', mean + 2);
        for (int i = 0; i < f[1]; ++i) add('Z', mean + 2);
        for (int i = 0; i < f[2]; ++i) add('U', mean + 2);
        for (char pos : {'B', 'O', 'Z', 'Z', 'U'}) add(pos, mean);
        int size = between(21, 30);
        add('B', mean - 3);
        static const char reserves[] = {'O', 'O', 'Z', 'Z', 'U', 'O', 'Z', 'U'};
        while (static_cast<int>(k.players.size()) < size) add(reserves[r_.next(8)], mean - 3);

        uniqueNames(k, w);
        arrangeSquad(k);

        if (k.fileVersion != "+") {
            std::set<int> used;
            int n = 0;
            for (auto& p : k.players) {
                ++n;
                if (r_.next(10) == 0) continue;  // some players come without a number
                int num = n == 1 ? 1 : (n <= 11 ? n : between(12, 45));
                while (used.count(num)) num = between(2, 99);
                used.insert(num);
                p.shirtNumber = num;
            }
        }
    }

    // The squad in the order the game's automatic line-up gives it, so that a new career starts
    // with the club's best eleven and bench, as the computer clubs field them. Where a line has too
    // few players for the formation it chooses (a generated filler needs a running game), the last
    // drawn player of a line with players to spare changes to it first. No draws here.
    static void arrangeSquad(SampleClub& k) {
        if (k.players.size() > size_t(kSquadSize))
            raise("sample world: %s has more than %d players", k.key, kSquadSize);
        static const char letters[4] = {'B', 'O', 'Z', 'U'};
        Ttym team;
        team.key = k.key;
        auto record = [&](size_t i) {
            const SamplePlayer& p = k.players[i];
            Thrac& h = team.players[i + 1];
            h.name = p.name;
            h.position = std::string(1, p.position);
            h.fs = int8_t(p.fs);
            h.ts = int8_t(p.ts);
            h.shirtNumber = int8_t(i + 1);  // the drawn place, carried along with the player
        };
        for (size_t i = 0; i < k.players.size(); ++i) record(i);
        for (int changes = 0;; ++changes) {
            const std::array<int, 4> places = lineupPlaces(team);
            std::array<int, 4> have{};
            for (size_t i = 1; i <= k.players.size(); ++i)
                ++have[size_t(playerPositionIndex(team.players[i]))];
            int shortLine = -1, spareLine = 0;
            for (int l = 0; l < 4; ++l) {
                if (have[size_t(l)] < places[size_t(l)] && shortLine < 0) shortLine = l;
                if (have[size_t(l)] - places[size_t(l)] > have[size_t(spareLine)] - places[size_t(spareLine)])
                    spareLine = l;
            }
            if (shortLine < 0) break;
            if (changes >= 8) raise("sample world: the squad of %s does not fit a formation", k.key);
            for (size_t i = k.players.size(); i-- > 0;)
                if (playerPositionIndex(team.players[i + 1]) == spareLine) {
                    k.players[i].position = letters[shortLine];
                    record(i);
                    break;
                }
        }
        autoLineup(team);
        std::vector<SamplePlayer> arranged;
        for (int slot = 1; slot <= kSquadSize && !team.players[size_t(slot)].name.empty(); ++slot) {
            const int drawn = team.players[size_t(slot)].shirtNumber;
            if (drawn < 1 || drawn > int(k.players.size()))
                raise("sample world: the automatic line-up of %s needs a generated player", k.key);
            arranged.push_back(k.players[size_t(drawn - 1)]);
        }
        if (arranged.size() != k.players.size()) raise("sample world: the line-up of %s lost players", k.key);
        k.players = std::move(arranged);
    }

    // A career starts a club of the user's league at the pitch and facilities levels its eleven's
    // mean skills give in a league of that level. The ground is one those levels have built: above
    // what a coefficient one lower allows and within its own limit, placed there by size (4..40).
    // Some clubs have room for their next 500 seats; the others raise pitch or facilities first.
    // Below the first level an upgrade from level 5 costs millions, more than a club's starting
    // account: a ground at such levels keeps room for the 500 seats.
    static int fittingCapacity(const SampleClub& k, int level, int size) {
        int fs = 0, ts = 0;
        for (size_t i = 0; i < 11 && i < k.players.size(); ++i) {
            fs += k.players[i].fs;
            ts += k.players[i].ts;
        }
        const int pitch = stadiumLevel(fs / 11, level), facilities = stadiumLevel(ts / 11, level);
        const int coefficient = pitch + facilities;
        const int top =
            capacityLimit(coefficient) - (level > 1 && std::min(pitch, facilities) >= 5 ? 500 : 0);
        const int bottom = coefficient > 2 ? capacityLimit(coefficient - 1) : top / 2;
        return (bottom + (top - bottom) * (size - 4) / 36) / 100 * 100;
    }

    void fillLeagues(SampleCountry& c, SampleWorld& w) {
        const CountrySeed* seed = nullptr;
        for (const auto& s : countrySeeds())
            if (c.code == s.code) seed = &s;
        auto divisions = seed->divisions;
        // Larger worlds add lower divisions to every country that has a league.
        if (!divisions.empty())
            for (int i = 1; i < scale_; ++i) divisions.push_back({18, 3});
        const std::string lc = toLower(c.code);
        int index = 0;
        for (size_t d = 0; d < divisions.size(); ++d) {
            SampleLeague l;
            l.division = static_cast<int>(d) + 1;
            l.code = lc + std::to_string(l.division);
            l.level = divisions[d].second;
            l.name = l.division == 1 ? std::string("1. liga ") + c.name
                                     : std::to_string(l.division) + ". liga " + c.name;
            l.promotion = d == 0 ? "0" : "2";
            l.relegation = d + 1 < divisions.size() ? "2" : "0";
            // A first division below the first level earns at the rate of the level above: its
            // clubs pay their best players the wages of their own level, and at its level's rate the
            // tickets and prizes left a mid-table club short of what the board's money leaves open.
            static const char* const fractions[] = {"", "1/1", "1/2", "1/4"};
            l.moneyFraction = fractions[d == 0 ? std::max(1, l.level - 1) : l.level];
            for (int i = 0; i < divisions[d].first; ++i)
                l.clubs.push_back(club(c, l.division, l.level, w, index++,
                                       d == 0 ? firstLeagueOrigin(c, i, divisions[d].first) : Origin{}));
            c.leagues.push_back(std::move(l));
        }
        if (!c.leagues.empty()) {
            c.leagues.front().settings.push_back("$max_dorost=" +
                                                 std::to_string(youthCeiling(c.leagues.front())));
            // Clubs that stay in the second division when the first is relegated into several leagues.
            if (c.leagues.size() >= 2) {
                const auto& topClubs = c.leagues.front().clubs;
                for (size_t i = topClubs.size() - 2; i < topClubs.size(); ++i)
                    c.levels.emplace_back(topClubs[i].key, c.leagues[1].code);
            }
            const auto& top = c.leagues.front().clubs;
            for (size_t i = 0; i + 1 < top.size() && i < 4; i += 2)
                c.derbies.push_back("*" + top[i].key + "* *" + top[i + 1].key + "*");
            for (int i = 0; i < 4; ++i) c.regionalTeams.push_back(regionalTeam(c, i));
        }
        // A pyramid of three divisions or more ends in two parallel leagues: the division above
        // relegates into both, each promotes one, and the levels file says where each club of the
        // division above would rather go down to.
        if (seed->divisions.size() >= 3) splitBottomDivision(c);
    }

    // The skill a generated youth player of the country may reach, from its top league's strength.
    static int youthCeiling(const SampleLeague& top) {
        int64_t sum = 0, players = 0;
        for (const SampleClub& k : top.clubs)
            for (const SamplePlayer& p : k.players) {
                sum += p.fs + p.ts;
                ++players;
            }
        return std::clamp(int(players ? (sum + players) / (2 * players) : 0) + kYouthCeilingMargin, 1, 50);
    }

    // The bottom league's clubs in two leagues of the same division ("cze31", "cze32"); no draws.
    static void splitBottomDivision(SampleCountry& c) {
        SampleLeague& bottom = c.leagues.back();
        SampleLeague& above = c.leagues[c.leagues.size() - 2];
        const std::string division = std::to_string(bottom.division);
        SampleLeague second = bottom;
        static const char* const halves[2] = {" (západ)", " (východ)"};
        const size_t half = bottom.clubs.size() / 2;
        second.clubs.assign(bottom.clubs.begin() + std::ptrdiff_t(half), bottom.clubs.end());
        bottom.clubs.resize(half);
        for (int k = 0; k < 2; ++k) {
            SampleLeague& l = k == 0 ? bottom : second;
            l.code = toLower(c.code) + division + std::to_string(k + 1);
            l.name += halves[k];
            l.promotion = "1(" + above.code + ")";
            l.relegation = "0";
        }
        above.relegation = "2(" + bottom.code + "," + second.code + ")";
        for (size_t i = 0; i < above.clubs.size(); ++i)
            c.levels.emplace_back(above.clubs[i].key, i % 2 == 0 ? bottom.code : second.code);
        c.leagues.push_back(std::move(second));
    }

    // The player the search knows by his nickname: the first home forward of the Czech second
    // league's first club takes his name, which no name list makes; no draws here.
    static void nicknamedPlayer(SampleWorld& w) {
        for (auto& c : w.countries) {
            if (c.code != "CZE" || c.leagues.empty()) continue;
            SampleClub& k = c.leagues[std::min<size_t>(1, c.leagues.size() - 1)].clubs.front();
            SamplePlayer* chosen = nullptr;
            for (SamplePlayer& p : k.players)
                if (p.position == 'U' && (!chosen || (chosen->nation != c.code && p.nation == c.code)))
                    chosen = &p;
            if (chosen) chosen->name = kNicknamedPlayer;
        }
    }

    // In the first league, two clubs whose kits classify alike and two such clubs in yellow, so that
    // the alternative kits of a clash are seen; no draws here.
    static void clashingKits(SampleWorld& w) {
        for (auto& c : w.countries) {
            if (c.leagues.empty() || c.leagues.front().clubs.size() < 4) continue;
            auto& clubs = c.leagues.front().clubs;
            const uint32_t shirts[4] = {0xC8102E, 0x8B0000, 0xFFD100, 0xF57F20};
            for (size_t i = 0; i < 4; ++i) {
                clubs[i].colour1 = shirts[i];
                if (clubs[i].colour2 == shirts[i] || clubs[i].colour2 == shirts[i ^ 1])
                    clubs[i].colour2 = 0xFFFFFF;
            }
            return;
        }
    }

    SampleTeamDescriptor regionalTeam(const SampleCountry& c, int i) {
        SampleTeamDescriptor d;
        d.country = c.code;
        d.name = "Výběr " + town(c.language);
        d.level = 1 + i % 3;
        for (int& s : d.strengths) s = kSkillBase + between(8, 24);
        return d;
    }

    // What the competitions need beyond the rest of the world, drawn last so that nothing drawn
    // before changes: countries of the first confederation without leagues get enough clubs for the
    // continental places their coefficient rank may bring, and one-league countries of 10 to 12
    // clubs enough regional teams for a national cup of six rounds.
    void addCompetitionTeams(SampleWorld& w) {
        const std::string& first = w.regions.front().code;
        for (const auto& c : w.countries) {
            if (!c.leagues.empty() || c.region != first) continue;
            int have = 0;
            for (const auto& k : w.otherClubs) have += k.country == c.code ? 1 : 0;
            for (int i = have; i < kOtherClubsOfRankedCountries; ++i)
                w.otherClubs.push_back(club(c, 1, 3, w, i));
        }
        for (auto& c : w.countries) {
            if (c.leagues.size() != 1) continue;
            const int clubs = static_cast<int>(c.leagues.front().clubs.size());
            if (clubs < 10 || clubs > 12) continue;
            for (int i = static_cast<int>(c.regionalTeams.size()); i < kNationalCupEntrants - clubs; ++i)
                c.regionalTeams.push_back(regionalTeam(c, i));
        }
    }

    // Two first-league clubs of each country with a second division keep their reserve teams there:
    // the club's key with "-2", its name with " B", a squad of the division's own. They play the
    // division's season and cup as its other clubs do; where the division relegates into two
    // leagues the levels file says which. Drawn last, so the rest of the world stays as it was.
    void addReserveTeams(SampleWorld& w) {
        for (SampleCountry& c : w.countries) {
            if (c.leagues.size() < 2) continue;
            const SampleLeague& top = c.leagues[0];
            SampleLeague& second = c.leagues[1];
            const bool split = second.relegation.find('(') != std::string::npos;
            int made = 0;
            for (size_t i = 2; i < top.clubs.size() && made < 2; ++i) {
                const SampleClub& a = top.clubs[i];
                if (a.key.size() > 18 || utf8Length(a.shortName) > 18 || a.country != c.code) continue;
                SampleClub b = a;
                b.key = a.key + "-2";
                usedKeys_.insert(b.key);
                b.name = utf8Left(a.name, 38) + " B";
                b.shortName = a.shortName + " B";
                b.altCountry.clear();
                b.division = second.division;
                b.players.clear();
                drawSquad(b, second.division, second.level, w);
                b.capacity = fittingCapacity(b, second.level, between(4, 40));
                if (split) {
                    const size_t below = c.leagues.size() - 2 + second.clubs.size() % 2;
                    c.levels.emplace_back(b.key, c.leagues[below].code);
                }
                second.clubs.push_back(std::move(b));
                ++made;
            }
        }
    }

    // Countries without a league keep a few clubs in the pseudo-league of other teams.
    void fillOtherClubs(const SampleCountry& c, SampleWorld& w) {
        if (!c.leagues.empty()) return;
        for (int i = 0; i < 3; ++i) w.otherClubs.push_back(club(c, 1, 3, w, i));
    }

    SampleTeamDescriptor extraTeam(const SampleWorld& w, const std::string& region) {
        std::vector<const SampleCountry*> pool;
        for (const auto& c : w.countries)
            if (c.region == region) pool.push_back(&c);
        const auto& c = *pool[r_.next(static_cast<int>(pool.size()))];
        SampleTeamDescriptor d;
        d.country = c.code;
        d.name = format1(pick(styles()[c.language].clubFormats), town(c.language));
        for (int& s : d.strengths) s = kSkillBase + between(14, 34);
        return d;
    }

    int scale_;
    Random r_;
    std::set<std::string> usedTowns_, usedKeys_;
};

}  // namespace

SampleWorld buildSampleWorld(int scale) {
    return Generator(std::max(1, scale)).build();
}

}  // namespace kvr::worldgen
