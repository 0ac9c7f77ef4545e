#pragma once

#include "exam/TestWerte.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace strelvano {

class Plattform;

// Whether record number q is among the first anzahlGestellt places of Gezogen or left out.
bool IstGezogen(TestWerte& werte, int anzahlGestellt, int q);
// The record numbers 1..anzahlSaetze neither drawn (in the first anzahlGestellt places of
// Gezogen) nor left out in this test, in ascending order.
std::vector<int> FreieNummern(TestWerte& werte, int anzahlGestellt, int anzahlSaetze);
// Whether FreieNummern would name any; it stops at the first free number.
bool HatFreieNummer(TestWerte& werte, int anzahlGestellt, int anzahlSaetze);

// Draws the record number of the next question among records 1 to NeuDsNr - 1, re-seeding
// before every draw, and records it in Gezogen. A number already drawn (or left out) is drawn
// again; when the maximum has been reached the number comes back unrecorded. Empty when
// every record number of the file has already been drawn or left out. An empty file draws 1.
// The check of a number takes constant time, whatever the test has asked.
std::optional<std::int16_t> ZieheFrage(Plattform& plattform, TestWerte& werte,
                                       std::int16_t& anzahlGestellt);

// Takes the last drawn number back as not asked and leaves it out of the rest of the test.
void LasseAus(TestWerte& werte, std::int16_t& anzahlGestellt);

// A fresh draw for a new test: nothing drawn, nothing left out.
void NeueZiehung(TestWerte& werte);

} // namespace strelvano
