#pragma once

#include <string_view>

namespace jizdoplan {

// What `jizdoplan --help` prints.
inline constexpr std::string_view USAGE =
    "Použití: jizdoplan [--by-rides] [ADRESÁŘ]\n"
    "        jizdoplan --help | --version\n"
    "\n"
    "Interaktivní vyhledávač nejrychlejšího spojení městskou hromadnou dopravou\n"
    "malého města, v barevném textovém terminálu.\n"
    "\n"
    "Síť čte z ADRESÁŘE (bez něj z aktuálního adresáře):\n"
    "  data/sit.txt        počty zastávek a linek větší sítě (nepovinné)\n"
    "  data/linky.txt      úseky linek a doby jízdy\n"
    "  data/interval.txt   období dne a intervaly linek\n"
    "  data/sourad.txt     souřadnice zastávek\n"
    "  data/zastavky.txt   jména zastávek (nepovinné)\n"
    "  data/nazvy_linek.txt\n"
    "                      jména linek (nepovinné)\n"
    "Nalezenou cestu na požádání uloží do vysledky/vysledky.txt v témže\n"
    "adresáři; adresář vysledky musí existovat. Ukázkové město je v\n"
    "/usr/share/jizdoplan/example.\n"
    "\n"
    "Volby:\n"
    "  --by-rides          vypíše cestu po jízdách a jménech zastávek\n"
    "  -h, --help          vypíše tuto nápovědu a skončí\n"
    "  -V, --version       vypíše jméno a verzi programu a skončí\n"
    "  --                  konec voleb: ADRESÁŘ za ním smí začínat znakem -\n"
    "\n"
    "Návratové hodnoty:\n"
    "  0     normální konec\n"
    "  25    standardní vstup nebo výstup není terminál, nebo terminál neumí\n"
    "        zobrazit obrazovku programu\n"
    "  64    chybná volba nebo příliš mnoho argumentů\n"
    "  106   v datovém souboru je něco, co není celé číslo\n"
    "  150   data jsou mimo meze nebo datový soubor je větší než 16 MiB\n"
    "  151   datový soubor nebo vysledky.txt není obyčejný soubor (roura,\n"
    "        zařízení)\n"
    "  200   dělení nulou\n"
    "  207   neplatná operace s reálným číslem\n"
    "  255   přerušení klávesami Ctrl+C\n"
    "  jiná  číslo chyby systému: soubor nebo adresář nelze otevřít, číst\n"
    "        nebo do něj zapsat\n"
    "\n"
    "Podrobnosti: man jizdoplan\n";

}  // namespace jizdoplan
