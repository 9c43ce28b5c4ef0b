/*
 * Holds the menus as flat lists of texts, in which a title comes first, its items follow and an
 * empty text ends the menu. Titles, "-" separators and empty texts take up an index as well, so
 * inserting or removing one shifts the commands behind it. In the main menu "&Datei" is 0, "&Neu"
 * 1 and the separator 2, which makes "&Sichern..." 3, as kBackup says. The arrays are filled at
 * program start, so initialisers of globals in other source files must not rely on them.
 */
#include "frame/ui/menus.h"

#include "platform/text.h"

namespace kob {

// clang-format off
const Menu gMainMenu = {
    "&Datei", "&Neu", "-", "&Sichern...", "Sicherungseinstellun&gen...", "-", "&Importieren...",
        "E&xportieren...", "-", "Drucker ein&richten...", "-", "&Ende\tALT+F4", "",
    "&Buchungen", "&Buchen...", "-", "&Abschreibungen bearbeiten (AfA)...", "-",
        "&Kontenrahmen bearbeiten...", "",
    "&Journale", "&Buchungsjournal...", "-", "&Kontenjournal...", "-",
        "&Saltenliste (Kassenbuch)...", "-", "&Umsatzsteuervoranmeldung...", "-",
        "&Einnahme-/Ausgabenrechnung", "-", "&G u. V - Rechnung...", "",
    "&Listen", "&Buchungsliste...", "-", "A&fA-Liste", "-", "&Kontenrahmen", "-", "&DTA-Konten",
        "-", "D&TA-Buchungen", "-", "Mandanten", "",
    "D&TA", "DTA &Konten einrichten...", "-", "DTA &Buchungen...", "-",
        "DTA &Überweisungsdiskette erstellen...."_ansi, "-",
        "DTA &Lastschriftendiskette erstellen....", "-", "&Überweisung drucken..."_ansi, "-",
        "&Lastschrift drucken...", "-", "&Zahlschein drucken...", "",
    "&Formulare", "&Formulareditor...", "",
    "&Einstellungen", "&Mandanten...", "-", "&Währung..."_ansi, "-", "&Umsatzsteuer...", "-",
        "F&ormulare...", "-", "&Allgemein...", "-", "Ein&gabeformulare...", "-",
        "Einstellungen &speichern", "",
    "&?", "&Hilfe", "Hilfe &zu Hilfe", "-", "&Einführung"_ansi, "&Buchen mit E/A",
        "&Abschreiben mit E/A", "-", "&Info...", "-", "&Über..."_ansi,
};

// The two separators in a row before "&Löschen" both count: they put it at 19, and the help item
// at 22.
const Menu gRecordMenu = {
    "P&osition", "&Suchen", "-", "&Vorwärts"_ansi, "&Rückwärts"_ansi, "-", "&erster Datensatz",
        "&letzter Datensatz", "",
    "Bearbei&ten", "&Übernehmen"_ansi, "-", "&Abbruch", "-", "&Kopieren", "-", "&Säubern"_ansi, "-",
        "-", "&Löschen"_ansi, "",
    "H&ilfe", "&Hilfe", "-", "&Hilfe zu Hilfe", "",
};

// The places match gRecordMenu up to the separator at 17, but "Löschen" is 18 here. The items from
// 28 on hold a space, because an empty text would end the menu there.
const Menu gBookingMenu = {
    "P&osition", "&Buchung suchen", "-", "&Vorwärts"_ansi, "&Rückwärts"_ansi, "-", "&erster Posten",
        "&letzter Posten", "",
    "Bearbei&ten", "&Übernehmen"_ansi, "-", "&Abbruch", "-", "&Kopieren", "-", "&Säubern"_ansi, "-",
        "Löschen"_ansi, "",
    "A&nsicht", "nach der &Eingabereihenfolge", "nach &Konten sortiert", "nach &Datum sortiert",
        "-", "&Liste anpassen...", "",
    "Stan&dardbuchungstexte", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", "",
    "H&ilfe", "&Hilfe", "-", "&Hilfe zu Hilfe", "",
};

// Entries 0 to 20 are those of gRecordMenu, so the same commands serve both; the help item moves
// from 22 to 29.
const Menu gAssetMenu = {
    "P&osition", "&Suchen", "-", "&Vorwärts"_ansi, "&Rückwärts"_ansi, "-", "&erster Datensatz",
        "&letzter Datensatz", "",
    "Bearbei&ten", "&Übernehmen"_ansi, "-", "&Abbruch", "-", "&Kopieren", "-", "&Säubern"_ansi, "-",
        "-", "&Löschen"_ansi, "",
    "A&fA", "AfA-&Buchen", "-", "AfA-&Verkaufen...", "-", "A&fA-Bearbeiten...", "",
    "H&ilfe", "&Hilfe", "-", "&Hilfe zu Hilfe", "",
};

// The text behind "\t" only names the shortcut; nothing here binds the key.
const Menu gEditorMenu = {
    "&Datei", "&Neu", "-", "&Laden...", "&Speichern", "Speichern &unter...", "-", "&Drucken...",
        "-", "En&de", "",
    "&Bearbeiten", "&Rückgängig\tStrg + Z"_ansi, "-", "&Ausschneiden\tStrg + X",
        "&Kopieren\tStrg + C", "&Einfügen\tStrg + V"_ansi, "&Löschen"_ansi, "",
    "&Suchen", "&Suchen...", "&Ersetzen...", "",
    "&Hilfe", "&Formularsprache", "&Bedienung", "Hilfe &zu Hilfe", "-", "&Über..."_ansi, "",
};

// The first menu has a single item, so closing is command 1, and "&Vorwärts" is 4 here, not 3 as
// in the record menus.
const Menu gListMenu = {
    "Sch&ließen"_ansi, "&Schließen"_ansi, "",
    "&Position", "&Vorwärts"_ansi, "&Rückwärts"_ansi, "-", "&erster Datensatz",
        "&letzter Datensatz", "",
    "&Ausgeben", "&Liste drucken...", "-", "&Exportieren...", "",
    "&Einstellungen", "&Liste anpassen", "",
    "&Hilfe", "&Hilfe", "-", "&Hilfe zu Hilfe", "",
};
// clang-format on

}  // namespace kob
