#pragma once

// Result codes the plug-in frame answers the host with.

namespace mirt::zok2 {

// The engine failed while it read a payload.
constexpr int kLesefehlerNutzdaten = 610001001;
// The print run failed in the plug-in.
constexpr int kDruckFehler = 610001001;
// Data not in the expected form.
constexpr int kUnerwartetesDatenformat = 610001017;
// No engine reader for the payload.
constexpr int kKeinNutzdatenLeser = 610301001;
// The delivery or a payload cannot be read.
constexpr int kXmlNichtLesbar = 610301006;
// More than one Nutzdaten element in a data block.
constexpr int kMehrereNutzdaten = 610301109;
// No DatenTeil in the delivery.
constexpr int kKeinDatenTeil = 610301252;

// No select-list information for the request.
constexpr int kKeineAuswahllisten = 610001008;
// The caller gave the request up while the plug-in worked on it (the host's
// question of id 9): the operation ended unfinished.
constexpr int kVerarbeitungAbgebrochen = 610001090;
// Internal failure: an exception reached the plug-in boundary, or the meta
// model lacks what an answer needs.
constexpr int kInternerFehler = 610001032;

// Codes of the processing pipeline. 0, kFehlerGefunden and kHinweiseGefunden
// let processing go on; every other code stops it.

// Plausibility errors were found and reported.
constexpr int kFehlerGefunden = 610001002;
// Only hints were found and reported.
constexpr int kHinweiseGefunden = 610001003;
// A test date is set in the host settings for a real case.
constexpr int kTestDatumImEchtfall = 610001019;
// The test date of the host settings cannot be read.
constexpr int kTestDatumUngueltig = 610001861;
// Invalid federal tax-office number as recipient.
constexpr int kUngueltigeBufaNr = 610001038;
// Invalid key for the return transmission.
constexpr int kUngueltigerSchluessel = 610001048;
// Invalid state code as recipient.
constexpr int kUngueltigesLandeskuerzel = 610001528;
// A data ticket occurs twice.
constexpr int kDoppeltesTicket = 610001865;
// Recipient of a kind the form does not admit.
constexpr int kFalscherEmpfaenger = 610001869;
// A header "Zusatz/Info" text begins with the reserved "#!".
constexpr int kReservierteZusatzInfo = 610301006;
// The delivery carries fields the software inserts.
constexpr int kEingefuegteFelder = 610301106;
// More data blocks than the form admits, which admits one.
constexpr int kZuVieleNutzdaten = 610301110;
// More data blocks than the form admits, which admits several and names no
// code for the surplus block.
constexpr int kZuVieleNutzdatenOhneCode = 610301115;
// Document-reference (WOBI) data in a delivery that may carry none.
constexpr int kWobiNichtErlaubt = 610301170;
// Document-reference (WOBI) data without a WOBI id.
constexpr int kWobiOhneWobiId = 610301171;
// A WOBI id that is not well-formed.
constexpr int kWobiIdUngueltig = 610301172;
// A verification id of the document-reference data that is not valid.
constexpr int kWobiVerifikationsIdUngueltig = 610301173;
// A reference id of the document-reference data that is not valid.
constexpr int kWobiReferenzIdUngueltig = 610301174;
// A reference id at a field that may carry none.
constexpr int kWobiReferenzNichtErlaubt = 610301175;
// A reference id given twice.
constexpr int kWobiReferenzIdDoppelt = 610301176;
// More than 9 "Zusatz/Info" texts before the mapping text.
constexpr int kZuVieleZusatzInfos = 610301200;
// The PDF file of a data block cannot be created or written.
constexpr int kPdfNichtSchreibbar = 610501004;

// Codes reported on one data block through the result list, each with its
// own meaning.

// The tax number does not begin with the number of the recipient tax office.
constexpr int kBlockStNrPasstNichtZumFinanzamt = 10010;
// The kind of return transmission is not "INTERNET" though the notice is to
// be fetched, or it is given though the notice is not to be fetched.
constexpr int kBlockArtRueckuebermittlung = 10150;
// The declaration names no recipient, or a state as its recipient.
constexpr int kBlockEmpfaengerFuerErklaerung = 10422;
// The field for authenticated transmissions is filled in a transmission
// without authentication.
constexpr int kBlockFeldOhneAuthentifizierung = 10441;
// The field for authenticated transmissions is empty in an authenticated
// transmission.
constexpr int kBlockAuthentifizierungOhneFeld = 10442;

}  // namespace mirt::zok2
