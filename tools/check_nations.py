#!/usr/bin/env python3
"""Checks the authored nation records, their member countries and their name terms.

Reads content/nations.json, content/map/countries.json and content/i18n/nation_terms.json
(paths relative to the repository that holds this script, or to --root DIR), prints one
line per fault naming the file and the nation id, and a one-line summary. Exit status 0
when clean, 1 on any fault. Only the standard library is used.
"""

import json
import os
import re
import sys

NATION_IDS = ["US", "CA", "ME", "AM", "CB", "BR", "AR", "PE", "CO", "UK", "FR", "KZ", "GR",
              "IT", "BL", "CE", "EE", "SC", "SP", "RU", "TU", "IR", "NE", "AS", "IN", "CH",
              "KR", "JP", "SA", "NG", "AU", "SR", "NA", "EA", "WA"]
CONTINENTS = {"America", "Europe", "Asia", "Africa"}
# The nation panel translates each language through these terms, spelt as the game reads them.
LANGUAGE_TERMS = {"EN": "English", "FR": "French", "SP": "Spanish", "PR": "Portugese",
                  "SL": "Slavian", "GR": "Germanic", "TU": "Turkic", "PE": "Persian",
                  "AR": "Arabic", "IN": "Indian", "CH": "Chinese", "KR": "Korean",
                  "JP": "Japonese"}
FIELDS = ["id", "continent", "languages", "name", "population", "gross", "rich", "etatism",
          "votes", "neighbors", "colors"]
COLOR_KEYS = ["default", "start", "end", "endEcologism", "exterminated"]
INT32_MAX = 2**31 - 1
COLOR_RE = re.compile(r"^#[0-9A-Fa-f]{6}$")
ISO_CODES_FILE = "/usr/share/iso-codes/json/iso_3166-1.json"
ANTARCTICA = 10


class Report:
    def __init__(self):
        self.errors = []

    def error(self, where, nation, message):
        prefix = f"{where}: {nation}: " if nation else f"{where}: "
        self.errors.append(prefix + message)


def is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def load(path, report, where):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except OSError as e:
        report.error(where, None, f"cannot read: {e.strerror}")
    except (json.JSONDecodeError, UnicodeDecodeError) as e:
        report.error(where, None, f"not valid JSON: {e}")
    return None


def check_nations(nations, report):
    """Returns the nations by id (only those whose id is known) for the later checks."""
    where = "nations.json"
    if not isinstance(nations, list):
        report.error(where, None, "the top level must be an array of nation records")
        return {}
    if len(nations) != len(NATION_IDS):
        report.error(where, None, f"{len(nations)} records, expected {len(NATION_IDS)}")
    by_id = {}
    for index, record in enumerate(nations):
        if not isinstance(record, dict):
            report.error(where, f"#{index}", "record is not an object")
            continue
        nid = record.get("id")
        label = nid if isinstance(nid, str) else f"#{index}"
        if nid not in NATION_IDS:
            report.error(where, label, "unknown NationId")
            continue
        if index < len(NATION_IDS) and NATION_IDS[index] != nid:
            report.error(where, nid, f"at index {index}, where {NATION_IDS[index]} belongs")
        if nid in by_id:
            report.error(where, nid, "listed twice")
            continue
        by_id[nid] = record
        missing = [f for f in FIELDS if f not in record]
        extra = [f for f in record if f not in FIELDS]
        if missing:
            report.error(where, nid, "missing fields " + ", ".join(missing))
        if extra:
            report.error(where, nid, "unknown fields " + ", ".join(extra))
        if record.get("continent") not in CONTINENTS:
            report.error(where, nid, f"unknown continent {record.get('continent')!r}")
        languages = record.get("languages")
        if not isinstance(languages, list) or not languages:
            report.error(where, nid, "languages must be a non-empty array")
        else:
            for lang in languages:
                if lang not in LANGUAGE_TERMS:
                    report.error(where, nid, f"unknown NationLanguage {lang!r}")
            if len(set(map(str, languages))) != len(languages):
                report.error(where, nid, "a language is listed twice")
        if record.get("name") != "Nations/Nation_" + nid:
            report.error(where, nid, f"name must be the term \"Nations/Nation_{nid}\"")
        population = record.get("population")
        if not is_int(population) or not 0 < population <= INT32_MAX:
            report.error(where, nid, f"population {population!r} is not an int in 1..{INT32_MAX}")
        gross = record.get("gross")
        if not is_int(gross) or not 0 <= gross <= INT32_MAX:
            report.error(where, nid, f"gross {gross!r} is not a non-negative int32")
        for flag in ("rich", "etatism"):
            if not isinstance(record.get(flag), bool):
                report.error(where, nid, f"{flag} must be true or false")
        votes = record.get("votes")
        if not is_int(votes) or not 1 <= votes <= 6:
            report.error(where, nid, f"votes {votes!r} is not an int in 1..6")
        colors = record.get("colors")
        if not isinstance(colors, dict):
            report.error(where, nid, "colors must be an object")
        else:
            for key in COLOR_KEYS:
                value = colors.get(key)
                if not isinstance(value, str) or not COLOR_RE.match(value):
                    report.error(where, nid, f"colors.{key} {value!r} is not \"#RRGGBB\"")
            for key in colors:
                if key not in COLOR_KEYS:
                    report.error(where, nid, f"unknown colour {key!r}")
    for nid in NATION_IDS:
        if nid not in by_id:
            report.error(where, nid, "no record")
    check_neighbors(by_id, report, where)
    return by_id


def check_neighbors(by_id, report, where):
    graph = {}
    for nid, record in by_id.items():
        neighbors = record.get("neighbors")
        if not isinstance(neighbors, list):
            report.error(where, nid, "neighbors must be an array")
            graph[nid] = set()
            continue
        known = set()
        for other in neighbors:
            if other not in NATION_IDS:
                report.error(where, nid, f"unknown neighbour {other!r}")
            elif other == nid:
                report.error(where, nid, "lists itself as a neighbour")
            elif other in known:
                report.error(where, nid, f"lists neighbour {other} twice")
            else:
                known.add(other)
        graph[nid] = known
    for nid, known in graph.items():
        for other in sorted(known):
            if other in graph and nid not in graph[other]:
                report.error(where, nid, f"lists {other}, but {other} does not list {nid}")
    if graph:
        start = NATION_IDS[0] if NATION_IDS[0] in graph else next(iter(graph))
        seen, todo = {start}, [start]
        while todo:
            for other in graph[todo.pop()]:
                if other in graph and other not in seen:
                    seen.add(other)
                    todo.append(other)
        for nid in NATION_IDS:
            if nid in graph and nid not in seen:
                report.error(where, nid, f"cannot be reached from {start} through neighbours")
    # Neighbours share a border on the map, so their land colours must differ.
    for nid, known in graph.items():
        mine = by_id[nid].get("colors", {})
        for other in known:
            theirs = by_id.get(other, {}).get("colors", {})
            if (isinstance(mine, dict) and isinstance(theirs, dict) and nid < other
                    and mine.get("default") is not None
                    and str(mine.get("default")).upper() == str(theirs.get("default")).upper()):
                report.error(where, nid, f"same default colour as its neighbour {other}")


def check_countries(countries, by_id, report):
    """Returns the set of country codes listed."""
    where = "map/countries.json"
    listed = {}
    if not isinstance(countries, dict) or not isinstance(countries.get("nations"), dict):
        report.error(where, None, "the top level must be an object with a \"nations\" object")
        return listed
    members = countries["nations"]
    for nid in members:
        if nid not in NATION_IDS:
            report.error(where, nid, "unknown NationId")
    for nid in NATION_IDS:
        entries = members.get(nid)
        if not isinstance(entries, list) or not entries:
            report.error(where, nid, "needs a non-empty array of member countries")
            continue
        population, gdp, sums_valid = 0, 0.0, True
        for entry in entries:
            if not isinstance(entry, dict):
                report.error(where, nid, "a member is not an object")
                sums_valid = False
                continue
            iso, name = entry.get("iso"), entry.get("name")
            label = f"{name!r} ({iso!r})"
            if not is_int(iso):
                report.error(where, nid, f"member {label}: iso must be an int")
            elif iso in listed:
                report.error(where, nid, f"member {label} is already listed under {listed[iso]}")
            else:
                listed[iso] = nid
            if not isinstance(name, str) or not name.strip():
                report.error(where, nid, f"member {label}: name must be a non-empty string")
            pop = entry.get("population")
            if not is_int(pop) or pop < 0:
                report.error(where, nid, f"member {label}: population must be an int >= 0")
                sums_valid = False
            else:
                population += pop
            value = entry.get("gdp")
            if not isinstance(value, (int, float)) or isinstance(value, bool) or value < 0:
                report.error(where, nid, f"member {label}: gdp must be a number >= 0")
                sums_valid = False
            else:
                gdp += value
        record = by_id.get(nid)
        if record is None or not sums_valid:
            continue
        if record.get("population") != population:
            report.error(where, nid, f"members sum to {population} inhabitants, "
                                     f"nations.json says {record.get('population')!r}")
        if record.get("gross") != int(round(gdp)):
            report.error(where, nid, f"members' GDP sums to {round(gdp)}, "
                                     f"nations.json says gross {record.get('gross')!r}")
    if ANTARCTICA in listed:
        report.error(where, listed[ANTARCTICA], "Antarctica (010) belongs to no nation")
    return listed


def check_iso_coverage(listed, report):
    """Every ISO 3166-1 country but Antarctica must belong to a nation (when the system's
    iso-codes list is installed)."""
    if not os.path.exists(ISO_CODES_FILE):
        return "ISO coverage not checked (no iso-codes list)"
    data = load(ISO_CODES_FILE, report, ISO_CODES_FILE)
    try:
        codes = {int(c["numeric"]): c["name"] for c in data["3166-1"]}
    except (TypeError, KeyError, ValueError):
        report.error(ISO_CODES_FILE, None, "unexpected layout")
        return "ISO coverage not checked"
    for code, name in sorted(codes.items()):
        if code != ANTARCTICA and code not in listed:
            report.error("map/countries.json", None, f"{name} ({code:03d}) belongs to no nation")
    return f"all {len(codes) - 1} ISO countries but Antarctica placed"


def check_terms(terms, by_id, report):
    where = "i18n/nation_terms.json"
    if not isinstance(terms, dict) or not terms:
        report.error(where, None, "the top level must be an object of languages")
        return 0
    needed = {"Nations/Nation_" + nid: nid for nid in NATION_IDS}
    needed.update({term: None for term in LANGUAGE_TERMS.values()})
    for lang, table in terms.items():
        if not isinstance(table, dict):
            report.error(where, None, f"{lang}: must be an object of terms")
            continue
        for term, nid in needed.items():
            text = table.get(term)
            if not isinstance(text, str) or not text.strip():
                report.error(where, nid, f"{lang}: no text for term \"{term}\"")
        for term in table:
            if term not in needed:
                report.error(where, None, f"{lang}: unexpected term \"{term}\"")
    return len(terms)


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if len(argv) == 3 and argv[1] == "--root":
        root = argv[2]
    elif len(argv) != 1:
        print("usage: check_nations.py [--root DIR]", file=sys.stderr)
        return 2
    content = os.path.join(root, "content")
    report = Report()
    nations = load(os.path.join(content, "nations.json"), report, "nations.json")
    by_id = check_nations(nations, report) if nations is not None else {}
    countries = load(os.path.join(content, "map", "countries.json"), report, "map/countries.json")
    listed = check_countries(countries, by_id, report) if countries is not None else {}
    coverage = check_iso_coverage(listed, report) if listed else "ISO coverage not checked"
    terms = load(os.path.join(content, "i18n", "nation_terms.json"), report,
                 "i18n/nation_terms.json")
    languages = check_terms(terms, by_id, report) if terms is not None else 0
    for line in report.errors:
        print(line)
    world = sum(r.get("population", 0) for r in by_id.values() if is_int(r.get("population")))
    status = "FAILED" if report.errors else "ok"
    print(f"check_nations: {status}: {len(by_id)} nations, {len(listed)} member countries, "
          f"world population {world:,}, {coverage}, names in {languages} languages, "
          f"{len(report.errors)} errors")
    return 1 if report.errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
