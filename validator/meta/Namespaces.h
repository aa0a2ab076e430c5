#pragma once

// XML namespaces of the form Q35, 2022: the form's description record and the
// form's schemas take them from here.

namespace mirt_q35_2022 {

// Namespace of the form data ("DVLNamespace").
constexpr const char* kDatenNamespace = "urn:mirt:kalvor:q35:2022";
// Namespace of the attachments ("AnhaengeNamespace").
constexpr const char* kAnhaengeNamespace = "urn:mirt:kalvor:q35:2022:anhaenge";

}  // namespace mirt_q35_2022
