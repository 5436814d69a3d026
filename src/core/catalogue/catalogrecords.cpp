// Field-by-field codecs of the working-limit, connection and technical-data records.
#include "core/catalogue/catalogrecords.h"

namespace velor {
namespace {

// TParamRec
constexpr std::size_t kParamName = 0;
// The name field's capacity is 301, so it takes 1 + 301 bytes and the first real starts at 302.
// The reals are 10 bytes apart, and the last one ends at 352 + 10 = 362 = kParamRecSize.
constexpr std::size_t kParamMaxTempHot = 302;
constexpr std::size_t kParamMaxTempCold = 312;
constexpr std::size_t kParamMinTempHot = 322;
constexpr std::size_t kParamMinTempCold = 332;
constexpr std::size_t kParamMaxPressHot = 342;
constexpr std::size_t kParamMaxPressCold = 352;

// TDiamRec
constexpr std::size_t kDiamId = 0;
// The name follows the 4-byte Id. Its 1 + 50 bytes end at 55, where the area starts, and 55 + 10 =
// 65 = kDiamRecSize.
constexpr std::size_t kDiamName = 4;
constexpr std::size_t kDiamArea = 55;

// THERec
constexpr std::size_t kHEText = 100; // capacity of the 100-character strings
constexpr std::size_t kHEShort = 50; // capacity of the connection and dimension strings
constexpr std::size_t kHENameCapacity = 301;
// Each string takes 1 + capacity bytes: 0 + 101 = 101, 101 + 302 = 403, then 504, 605 and 706 in
// steps of 101.
constexpr std::size_t kHECatalogNumber = 0;
constexpr std::size_t kHEName = 101;
constexpr std::size_t kHESurfaceType = 403;
constexpr std::size_t kHEMaterial = 504;
constexpr std::size_t kHEDrawing = 605;
// The reals run 10 bytes apart from 706 through 826. The weight ends at 836, where the connections
// begin.
constexpr std::size_t kHEMaxTempHot = 706;
constexpr std::size_t kHEMaxTempCold = 716;
constexpr std::size_t kHEMinTempHot = 726;
constexpr std::size_t kHEMinTempCold = 736;
constexpr std::size_t kHEMaxPressHot = 746;
constexpr std::size_t kHEMaxPressCold = 756;
// Nothing reads these two reals; encodeHERec writes them as 0.
constexpr std::size_t kHEUnread1 = 766;
constexpr std::size_t kHEUnread2 = 776;
constexpr std::size_t kHESurfaceSize = 786;
constexpr std::size_t kHESurfaceArea = 796;
constexpr std::size_t kHEVolume1 = 806;
constexpr std::size_t kHEVolume2 = 816;
constexpr std::size_t kHEWeight = 826;
constexpr std::size_t kHEConnections = 836;
// One connection group is four strings of 1 + 50 bytes, so its stride is 4 × 51 = 204. Ten groups
// end at 836 + 2040 = 2876 = kHEMedia.
constexpr std::size_t kHEConnectionStride = 204;
constexpr std::size_t kHEMedia = 2876;
// One media row is three strings of 1 + 100 bytes, so its stride is 303. Ten rows end at 2876 +
// 3030 = 5906 = kHEDimNames.
constexpr std::size_t kHEMediaStride = 303;
// The nine 51-byte names end at 5906 + 459 = 6365. The nine 4-byte values end at 6365 + 36 = 6401,
// the boolean's byte, which makes kHERecSize 6402.
constexpr std::size_t kHEDimNames = 5906;
constexpr std::size_t kHEDimValues = 6365;
constexpr std::size_t kHEStandard = 6401;

// Worked example: group 6 starts at 836 + 204 × 6 = 2060.
std::size_t connectionAt(std::size_t g)
{
    return kHEConnections + kHEConnectionStride * g;
}
std::size_t mediaAt(std::size_t r)
{
    return kHEMedia + kHEMediaStride * r;
}

} // namespace

// at must point to at least kParamRecSize readable bytes; readRecords and readSoundRecords pass
// only whole records.
TParamRec decodeParamRec(const std::uint8_t* at, CodePage codePage)
{
    TParamRec r;
    r.Name = getShortString(at + kParamName, kParamNameCapacity, codePage);
    r.MaxTempHot = getExtended(at + kParamMaxTempHot);
    r.MaxTempCold = getExtended(at + kParamMaxTempCold);
    r.MinTempHot = getExtended(at + kParamMinTempHot);
    r.MinTempCold = getExtended(at + kParamMinTempCold);
    r.MaxPressHot = getExtended(at + kParamMaxPressHot);
    r.MaxPressCold = getExtended(at + kParamMaxPressCold);
    return r;
}

Bytes encodeParamRec(const TParamRec& record, CodePage codePage)
{
    // The buffer starts zero-filled at the full record size, so any byte no field writes is 0 and
    // the result always has exactly kParamRecSize bytes.
    Bytes b(kParamRecSize, 0);
    putShortString(b.data() + kParamName, kParamNameCapacity, record.Name, codePage);
    putExtended(b.data() + kParamMaxTempHot, record.MaxTempHot);
    putExtended(b.data() + kParamMaxTempCold, record.MaxTempCold);
    putExtended(b.data() + kParamMinTempHot, record.MinTempHot);
    putExtended(b.data() + kParamMinTempCold, record.MinTempCold);
    putExtended(b.data() + kParamMaxPressHot, record.MaxPressHot);
    putExtended(b.data() + kParamMaxPressCold, record.MaxPressCold);
    return b;
}

TDiamRec decodeDiamRec(const std::uint8_t* at, CodePage codePage)
{
    TDiamRec r;
    r.Id = getInt32(at + kDiamId);
    r.Name = getShortString(at + kDiamName, kDiamNameCapacity, codePage);
    r.Area = getExtended(at + kDiamArea);
    return r;
}

Bytes encodeDiamRec(const TDiamRec& record, CodePage codePage)
{
    // As with the working limits, zero-filling makes the result exactly kDiamRecSize bytes long.
    Bytes b(kDiamRecSize, 0);
    putInt32(b.data() + kDiamId, record.Id);
    putShortString(b.data() + kDiamName, kDiamNameCapacity, record.Name, codePage);
    putExtended(b.data() + kDiamArea, record.Area);
    return b;
}

THERec decodeHERec(const std::uint8_t* at, CodePage codePage)
{
    THERec r;
    r.CatalogNumber = getShortString(at + kHECatalogNumber, kHEText, codePage);
    r.Name = getShortString(at + kHEName, kHENameCapacity, codePage);
    r.SurfaceType = getShortString(at + kHESurfaceType, kHEText, codePage);
    r.Material = getShortString(at + kHEMaterial, kHEText, codePage);
    r.Drawing = getShortString(at + kHEDrawing, kHEText, codePage);
    r.MaxTempHot = getExtended(at + kHEMaxTempHot);
    r.MaxTempCold = getExtended(at + kHEMaxTempCold);
    r.MinTempHot = getExtended(at + kHEMinTempHot);
    r.MinTempCold = getExtended(at + kHEMinTempCold);
    r.MaxPressHot = getExtended(at + kHEMaxPressHot);
    r.MaxPressCold = getExtended(at + kHEMaxPressCold);
    r.SurfaceSize = getExtended(at + kHESurfaceSize);
    r.SurfaceArea = getExtended(at + kHESurfaceArea);
    r.Volume1 = getExtended(at + kHEVolume1);
    r.Volume2 = getExtended(at + kHEVolume2);
    r.Weight = getExtended(at + kHEWeight);
    // The loop bounds come from the fixed array sizes, so with these offsets every read stays
    // inside the 6402 bytes.
    for (std::size_t g = 0; g < r.Connections.size(); ++g) {
        const std::uint8_t* c = at + connectionAt(g);
        THEConnection& conn = r.Connections[g];
        conn.ConnLabel = getShortString(c, kHEShort, codePage);
        // The four fields of a group sit at 0, 51, 102 and 153, each 1 + 50 bytes long.
        conn.ConnType = getShortString(c + 51, kHEShort, codePage);
        conn.ConnMaterial = getShortString(c + 102, kHEShort, codePage);
        conn.ConnSize = getShortString(c + 153, kHEShort, codePage);
    }
    for (std::size_t i = 0; i < r.Media.size(); ++i) {
        const std::uint8_t* m = at + mediaAt(i);
        r.Media[i].MediumText1 = getShortString(m, kHEText, codePage);
        // The row's fields sit at 0, 101 and 202, each 1 + 100 bytes long.
        r.Media[i].MediumText2 = getShortString(m + 101, kHEText, codePage);
        r.Media[i].MediumLanguage = getShortString(m + 202, kHEText, codePage);
    }
    for (std::size_t k = 0; k < r.DimName.size(); ++k) {
        // Dimension k has its name at 5906 + 51k and its value at 6365 + 4k. For k = 8 these are
        // 6314 and 6397, and the value ends at 6401.
        r.DimName[k] = getShortString(at + kHEDimNames + 51 * k, kHEShort, codePage);
        r.DimValue[k] = getInt32(at + kHEDimValues + 4 * k);
    }
    // The last byte, at 6401, holds the Standard flag.
    r.Standard = getBool(at + kHEStandard);
    return r;
}

Bytes encodeHERec(const THERec& record, CodePage codePage)
{
    // Zero-filling makes the result exactly kHERecSize bytes, with the unused bytes after short
    // strings set to 0.
    Bytes b(kHERecSize, 0);
    std::uint8_t* at = b.data();
    putShortString(at + kHECatalogNumber, kHEText, record.CatalogNumber, codePage);
    putShortString(at + kHEName, kHENameCapacity, record.Name, codePage);
    putShortString(at + kHESurfaceType, kHEText, record.SurfaceType, codePage);
    putShortString(at + kHEMaterial, kHEText, record.Material, codePage);
    putShortString(at + kHEDrawing, kHEText, record.Drawing, codePage);
    putExtended(at + kHEMaxTempHot, record.MaxTempHot);
    putExtended(at + kHEMaxTempCold, record.MaxTempCold);
    putExtended(at + kHEMinTempHot, record.MinTempHot);
    putExtended(at + kHEMinTempCold, record.MinTempCold);
    putExtended(at + kHEMaxPressHot, record.MaxPressHot);
    putExtended(at + kHEMaxPressCold, record.MaxPressCold);
    // These two reals are set to 0 explicitly; decodeHERec skips them.
    putExtended(at + kHEUnread1, 0);
    putExtended(at + kHEUnread2, 0);
    putExtended(at + kHESurfaceSize, record.SurfaceSize);
    putExtended(at + kHESurfaceArea, record.SurfaceArea);
    putExtended(at + kHEVolume1, record.Volume1);
    putExtended(at + kHEVolume2, record.Volume2);
    putExtended(at + kHEWeight, record.Weight);
    for (std::size_t g = 0; g < record.Connections.size(); ++g) {
        std::uint8_t* c = at + connectionAt(g);
        const THEConnection& conn = record.Connections[g];
        putShortString(c, kHEShort, conn.ConnLabel, codePage);
        putShortString(c + 51, kHEShort, conn.ConnType, codePage);
        putShortString(c + 102, kHEShort, conn.ConnMaterial, codePage);
        putShortString(c + 153, kHEShort, conn.ConnSize, codePage);
    }
    // The media rows use the same offsets as in decodeHERec, so a record encoded and then decoded
    // keeps every field except the two unread reals.
    for (std::size_t i = 0; i < record.Media.size(); ++i) {
        std::uint8_t* m = at + mediaAt(i);
        putShortString(m, kHEText, record.Media[i].MediumText1, codePage);
        putShortString(m + 101, kHEText, record.Media[i].MediumText2, codePage);
        putShortString(m + 202, kHEText, record.Media[i].MediumLanguage, codePage);
    }
    for (std::size_t k = 0; k < record.DimName.size(); ++k) {
        putShortString(at + kHEDimNames + 51 * k, kHEShort, record.DimName[k], codePage);
        putInt32(at + kHEDimValues + 4 * k, record.DimValue[k]);
    }
    putBool(at + kHEStandard, record.Standard);
    return b;
}

} // namespace velor
