#pragma once

// The special entries of index vectors, sub-area numbers and iteration
// bounds. Ordinary entries are instance numbers counted from 1.

namespace kalvorrules_48_0 {

// Any value at this level, in matching and unification.
inline constexpr int kBeliebig = 0;
// In a field reference: the index of the current tuple at this level (text "e").
inline constexpr int kAktuellerIndex = -1;
// No sub-area.
inline constexpr int kKeinUsb = -2;
// In an identifier: the instance at this level is selected by the key of the
// identifier's semantic index spec (produced from kAlleInstanzen).
inline constexpr int kNachSchluessel = -4;
// In a key of the repetition table: any instance at this position. The same
// value as kNachSchluessel, but a different thing.
inline constexpr int kWiederholungsJoker = -4;
// The result of a key lookup that found no instance carrying the key.
inline constexpr int kSchluesselUnbekannt = -5;
// In a field reference or an iteration range: all instances of the level;
// in a range the level that runs over the keys of named groups.
inline constexpr int kAlleInstanzen = -6;

}  // namespace kalvorrules_48_0
