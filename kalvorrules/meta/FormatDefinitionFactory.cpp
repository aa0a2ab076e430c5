#include "kalvorrules/meta/FormatDefinitionFactory.h"

#include "kalvorrules/meta/DatumFormatRecords.h"
#include "kalvorrules/meta/FormatDefinitionDatum.h"
#include "kalvorrules/meta/FormatDefinitionJaNein.h"
#include "kalvorrules/meta/FormatDefinitionString.h"
#include "kalvorrules/meta/FormatDefinitionVordefiniert.h"
#include "kalvorrules/meta/FormatDefinitionZahl.h"
#include "kalvorrules/meta/FormatRecords.h"
#include "kalvorrules/meta/MetaDatenartVZApp.h"

namespace kalvorrules_48_0 {

namespace {

template <typename Record>
const Record& als(const void* record) {
    return *static_cast<const Record*>(record);
}

}  // namespace

IFormatDefinition* FormatDefinitionFactory::create(std::int32_t typCode, const void* record,
                                                   const MetaDatenartVZApp& meta) {
    if (record == nullptr) {
        return nullptr;
    }
    switch (typCode) {
        case 0:
            return new FormatDefinitionZahl(als<ZahlFormatRecord>(record));
        case 1:
            return new FormatDefinitionString(als<StringFormatRecord>(record));
        case 2:
            return new FormatDefinitionDatum(als<DatumFormatRecord>(record));
        case 3:
            return new FormatDefinitionDatumBereich(als<DatumBereichFormatRecord>(record));
        case 4:
            return new FormatDefinitionJa(als<JaFormatRecord>(record));
        case 5:
            return new FormatDefinitionJaNein(als<JaNeinFormatRecord>(record));
        case 6:
            return new FormatDefinitionVordefiniert(als<VordefiniertFormatRecord>(record));
        case 7:
            return new FormatDefinitionString(als<EnumerationFormatRecord>(record));
        case 8:
            return new FormatDefinitionString(als<OffeneEnumerationFormatRecord>(record));
        case 9:
            return new FormatDefinitionString(als<TabellenEnumerationFormatRecord>(record), meta.getTableCache());
        default:
            return nullptr;
    }
}

}  // namespace kalvorrules_48_0
