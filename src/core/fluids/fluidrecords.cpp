// Field-by-field codecs of the fluid database records.
#include "core/fluids/fluidrecords.h"

#include <algorithm>

namespace velor {
namespace {

// Lays records out back to back, record i starting at i * size, so with 116-byte liquid records
// the third starts at byte 232. The buffer starts zeroed, so any byte an encoder leaves unwritten
// is stored as zero, and an empty vector gives an empty result.
template<typename Rec, typename Encode>
Bytes encodeAll(const std::vector<Rec>& recs, std::size_t size, Encode encode)
{
    Bytes bytes(recs.size() * size, 0);
    for (std::size_t i = 0; i < recs.size(); ++i)
        encode(recs[i], bytes.data() + i * size);
    return bytes;
}

// A property point is the key followed by six extended reals, temperature first, ten bytes each.
template<typename Rec>
using PropFields = std::array<long double Rec::*, 6>;

// The array order is the on-disk order: field i lands at offset 4 + 10 * i, so viscosity, the
// sixth, occupies bytes 54 to 63 and the record ends at 64 = kLiquidPropRecSize. Reordering the
// entries changes the file format.
constexpr PropFields<TLiquidPropRec> kLiquidPropFields{
    &TLiquidPropRec::temperature,  &TLiquidPropRec::pressure,     &TLiquidPropRec::density,
    &TLiquidPropRec::heatCapacity, &TLiquidPropRec::conductivity, &TLiquidPropRec::viscosity};
// Same layout as the liquid points, with latent heat in the third slot where the liquid has
// density, stored at offset 24.
constexpr PropFields<TVaporPropRec> kVaporPropFields{
    &TVaporPropRec::temperature,  &TVaporPropRec::pressure,     &TVaporPropRec::latentHeat,
    &TVaporPropRec::heatCapacity, &TVaporPropRec::conductivity, &TVaporPropRec::viscosity};

template<typename Rec>
void encodePropRec(const Rec& rec, const PropFields<Rec>& fields, std::uint8_t* at)
{
    putInt32(at + 0, rec.key);
    for (std::size_t i = 0; i < fields.size(); ++i)
        putExtended(at + 4 + 10 * i, rec.*fields[i]);
}

// Inverse of encodePropRec: starts from a default record and fills the key and the six reals from
// the same offsets, so a round trip through both restores the key and all six fields.
template<typename Rec>
Rec decodePropRec(const PropFields<Rec>& fields, const std::uint8_t* at)
{
    Rec rec;
    rec.key = getInt32(at + 0);
    for (std::size_t i = 0; i < fields.size(); ++i)
        rec.*fields[i] = getExtended(at + 4 + 10 * i);
    return rec;
}

} // namespace

bool finiteRecord(const TLiquidRec& rec)
{
    // Concentration is the only real in a liquid record, so key, name and flag are not checked.
    return allFinite(rec.concentration);
}

bool finiteRecord(const TVaporRec& rec)
{
    return allFinite(rec.molecularWeight, rec.criticalTemperature, rec.criticalPressure);
}

bool finiteRecord(const TLiquidPropRec& rec)
{
    // Walks the same member-pointer table as the codec, so a field added to the table is also
    // checked here.
    return std::all_of(kLiquidPropFields.begin(), kLiquidPropFields.end(),
                       [&rec](auto field) { return allFinite(rec.*field); });
}

bool finiteRecord(const TVaporPropRec& rec)
{
    return std::all_of(kVaporPropFields.begin(), kVaporPropFields.end(),
                       [&rec](auto field) { return allFinite(rec.*field); });
}

bool finiteRecord(const TSteamFactorRec& rec)
{
    return allFinite(rec.temperature) && allFiniteIn(rec.factors);
}

void encodeLiquidRec(const TLiquidRec& rec, std::uint8_t* at, CodePage codePage)
{
    putInt32(at + 0, rec.key);
    // The name field takes 101 bytes (a length byte plus kFluidNameCapacity), from 4 to 104, which
    // is why the flag sits at 105 and the concentration's ten bytes end at 116.
    putShortString(at + 4, kFluidNameCapacity, rec.name, codePage);
    putBool(at + 105, rec.waterSolution);
    putExtended(at + 106, rec.concentration);
}

TLiquidRec decodeLiquidRec(const std::uint8_t* at, CodePage codePage)
{
    TLiquidRec rec;
    rec.key = getInt32(at + 0);
    rec.name = getShortString(at + 4, kFluidNameCapacity, codePage);
    rec.waterSolution = getBool(at + 105);
    rec.concentration = getExtended(at + 106);
    return rec;
}

void encodeVaporRec(const TVaporRec& rec, std::uint8_t* at, CodePage codePage)
{
    putInt32(at + 0, rec.key);
    // Unlike the liquid record, a second key precedes the name, shifting the name to bytes 8 to
    // 108 and the three reals to 109, 119 and 129; the last ends at 139.
    putInt32(at + 4, rec.condensateKey);
    putShortString(at + 8, kFluidNameCapacity, rec.name, codePage);
    putExtended(at + 109, rec.molecularWeight);
    putExtended(at + 119, rec.criticalTemperature);
    putExtended(at + 129, rec.criticalPressure);
}

TVaporRec decodeVaporRec(const std::uint8_t* at, CodePage codePage)
{
    TVaporRec rec;
    rec.key = getInt32(at + 0);
    rec.condensateKey = getInt32(at + 4);
    rec.name = getShortString(at + 8, kFluidNameCapacity, codePage);
    rec.molecularWeight = getExtended(at + 109);
    rec.criticalTemperature = getExtended(at + 119);
    rec.criticalPressure = getExtended(at + 129);
    return rec;
}

void encodeLiquidPropRec(const TLiquidPropRec& rec, std::uint8_t* at)
{
    encodePropRec(rec, kLiquidPropFields, at);
}

TLiquidPropRec decodeLiquidPropRec(const std::uint8_t* at)
{
    return decodePropRec(kLiquidPropFields, at);
}

void encodeVaporPropRec(const TVaporPropRec& rec, std::uint8_t* at)
{
    encodePropRec(rec, kVaporPropFields, at);
}

TVaporPropRec decodeVaporPropRec(const std::uint8_t* at)
{
    return decodePropRec(kVaporPropFields, at);
}

void encodeSteamFactorRec(const TSteamFactorRec& rec, std::uint8_t* at)
{
    putInt32(at + 0, rec.index);
    putExtended(at + 4, rec.temperature);
    // The factors follow the index and the temperature at offsets 14, 24, 34 and 44; with four
    // factors the last ends at 54.
    for (std::size_t i = 0; i < rec.factors.size(); ++i)
        putExtended(at + 14 + 10 * i, rec.factors[i]);
}

TSteamFactorRec decodeSteamFactorRec(const std::uint8_t* at)
{
    TSteamFactorRec rec;
    rec.index = getInt32(at + 0);
    rec.temperature = getExtended(at + 4);
    for (std::size_t i = 0; i < rec.factors.size(); ++i)
        rec.factors[i] = getExtended(at + 14 + 10 * i);
    return rec;
}

Bytes encodeLiquidRecs(const std::vector<TLiquidRec>& recs, CodePage codePage)
{
    // The code page is captured so encodeAll can call a two-argument encoder; the property and
    // steam encoders below take no code page and are passed directly.
    return encodeAll(recs, kLiquidRecSize,
                     [codePage](const TLiquidRec& r, std::uint8_t* at) { encodeLiquidRec(r, at, codePage); });
}

Bytes encodeVaporRecs(const std::vector<TVaporRec>& recs, CodePage codePage)
{
    return encodeAll(recs, kVaporRecSize,
                     [codePage](const TVaporRec& r, std::uint8_t* at) { encodeVaporRec(r, at, codePage); });
}

Bytes encodeLiquidPropRecs(const std::vector<TLiquidPropRec>& recs)
{
    return encodeAll(recs, kLiquidPropRecSize, encodeLiquidPropRec);
}

Bytes encodeVaporPropRecs(const std::vector<TVaporPropRec>& recs)
{
    return encodeAll(recs, kVaporPropRecSize, encodeVaporPropRec);
}

Bytes encodeSteamFactorRecs(const std::vector<TSteamFactorRec>& recs)
{
    return encodeAll(recs, kSteamFactorRecSize, encodeSteamFactorRec);
}

} // namespace velor
