// The format of free-text fields and of the three enumeration kinds (field
// type codes 1, 7, 8 and 9): pattern, value list, line breaks and lengths;
// conversion between stored codes and display texts; comparison; category
// lookups.
#pragma once

#include "kalvorrules/meta/Eigenschaften.h"
#include "kalvorrules/meta/FormatRecords.h"
#include "kalvorrules/meta/IFormatDefinition.h"
#include "kalvorrules/meta/ITableCache.h"
#include "kalvorrules/meta/Pattern.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kalvorrules_48_0 {

class FormatDefinitionString : public IFormatDefinition {
public:
    // value -> (category name -> category value)
    using KategorieMap = std::map<std::string, std::map<std::string, std::string>>;

    explicit FormatDefinitionString(const StringFormatRecord& record);
    explicit FormatDefinitionString(const EnumerationFormatRecord& record);
    explicit FormatDefinitionString(const OffeneEnumerationFormatRecord& record);
    // Throws std::out_of_range "invalid map<K, T> key" for an unknown table or
    // value column, std::invalid_argument "Inconsistent table for columns ..."
    // when the value and display columns differ in length.
    FormatDefinitionString(const TabellenEnumerationFormatRecord& record, const ITableCache& tabellen);

    int pruefeFormal(FeldPruefKontext& kontext, const IMetaDataValidierung* meta) const override;
    const boost::any& getEigenschaft(const std::string& key) const override;
    std::string getText(const IMetaDataValidierung* meta, const DisplayInfoMap& darstellung) const override;
    int getTypCode() const override { return STRING; }
    std::string konvertiere(const std::string& wert, const DarstellungsInformation& info, bool zurAnzeige,
                            const IDefdatenSteuernummer* defdaten) const override;
    int vergleiche(const std::string& a, const std::string& b) const override;

    bool isNurVorhandensein() const { return nurVorhandensein_; }
    // The error text, or catalogue text 86 when it is empty.
    std::string getFehlertextOderStandard() const;
    std::int32_t getPublizierteMinLaenge() const { return publizierteMinLaenge_; }
    std::int32_t getPublizierteMaxLaenge() const { return publizierteMaxLaenge_; }
    // The category value of an enumeration value; the empty text when any
    // step finds nothing.
    const std::string& getKategorieWert(const std::string& wert, const std::string& kategorie) const;
    // The values of all table rows filed under these category values.
    std::set<std::string> getKategorieWerte(const std::vector<std::string>& kategorieWerte) const;

private:
    // The properties and the position of each value, once the lists are set.
    void schliesseAb(int minLaenge, int maxLaenge);

    std::string typName_;
    std::int32_t minLaenge_ = -1;
    std::int32_t maxLaenge_ = -1;
    std::int32_t publizierteMinLaenge_ = -1;
    std::int32_t publizierteMaxLaenge_ = -1;
    MusterVerweis muster_;
    std::string fehlertext_;
    bool zeilenumbruchErlaubt_ = false;
    bool nurVorhandensein_ = false;
    std::vector<std::string> werte_;
    std::vector<std::string> oberflaechenwerte_;
    std::unordered_map<std::string, std::string> wertZuAnzeige_;
    std::unordered_map<std::string, std::string> anzeigeZuWert_;
    KategorieMap kategorien_;
    std::string sWert_;
    // Table kind only.
    const Tabelle* tabelle_ = nullptr;
    std::string wertSpalte_;
    std::string anzeigeSpalte_;
    std::vector<std::string> kategorieSpalten_;
    std::map<std::vector<std::string>, std::vector<std::map<std::string, std::string>>> zeilenNachKategorie_;
    std::unordered_set<std::string> werteMenge_;
    std::unordered_map<std::string, std::size_t> position_;  // first place of each value in werte_
    Eigenschaften eigenschaften_;
};

}  // namespace kalvorrules_48_0
