"""Reads Korvane's CSV back with Python's csv module and checks it against the JSON of the same
command: exits 0 when every figure agrees, else prints what differs and exits 1.

  csv_matches_json.py usage    DAYS.csv DAYS.json NETWORKS.json
  csv_matches_json.py networks NETWORKS.csv NETWORKS.json
  csv_matches_json.py history  HISTORY.csv HISTORY.json
"""
import csv
import datetime
import json
import sys
from collections import defaultdict

problems = []


def check(condition, message):
    if not condition:
        problems.append(message)


def as_written(text):
    """A text field as Korvane had it: without the apostrophe that keeps a spreadsheet from taking
    it for a formula."""
    return text[1:] if text[:1] == "'" and text[1:2] in ("=", "+", "-", "@", "\t", "\r") else text


def rows_of(path, header):
    with open(path, newline="", encoding="utf-8") as file:
        reader = csv.DictReader(file, strict=True)
        check(reader.fieldnames == header, f"header {reader.fieldnames} is not {header}")
        return list(reader)


def usage(csv_path, days_path, networks_path):
    rows = rows_of(csv_path, ["date", "network_id", "network_name", "network_type", "counts_as",
                              "received_bytes", "sent_bytes"])
    sides = defaultdict(lambda: defaultdict(int))
    unsplit = set()
    by_network = defaultdict(lambda: [0, 0])
    names = {}
    for row in rows:
        rx, tx = int(row["received_bytes"]), int(row["sent_bytes"])
        check(rx >= 0 and tx >= 0, f"negative bytes in {row}")
        side = {"mobile": "mobile", "wifi_ethernet": "wifi", "": None}[row["counts_as"]]
        if side is None:
            unsplit.add(row["date"])
            side = "rest"
        sides[row["date"]][side + "Rx"] += rx
        sides[row["date"]][side + "Tx"] += tx
        if row["network_id"]:
            by_network[row["network_id"]][0] += rx
            by_network[row["network_id"]][1] += tx
            names[row["network_id"]] = (as_written(row["network_name"]), row["network_type"])
    with open(days_path, encoding="utf-8") as file:
        days = json.load(file)["days"]
    check({day["day"] for day in days if any(day[k] for k in ("wifiRx", "wifiTx", "mobileRx", "mobileTx"))}
          == set(sides), f"days {sorted(sides)} are not the JSON's")
    for day in days:
        got = sides[day["day"]]
        for way in ("Rx", "Tx"):
            check(got["wifi" + way] + got["mobile" + way] + got["rest" + way] == day["wifi" + way] + day["mobile" + way],
                  f"{day['day']} {way}: {dict(got)} against {day}")
            if day["day"] not in unsplit:
                for side in ("wifi", "mobile"):
                    check(got[side + way] == day[side + way], f"{day['day']} {side}{way}: {dict(got)} against {day}")
    with open(networks_path, encoding="utf-8") as file:
        networks = json.load(file)["networks"]
    check({n["id"] for n in networks} == set(by_network), f"networks {sorted(by_network)} are not the JSON's")
    for network in networks:
        check(by_network[network["id"]] == [network["rx"], network["tx"]], f"{network} against {by_network[network['id']]}")
        check(names.get(network["id"]) == (network["name"], network["type"]), f"{network} named {names.get(network['id'])}")


def networks(csv_path, json_path):
    rows = rows_of(csv_path, ["network_id", "network_name", "network_type", "received_bytes", "sent_bytes"])
    with open(json_path, encoding="utf-8") as file:
        expected = json.load(file)["networks"]
    got = [{"id": r["network_id"], "name": as_written(r["network_name"]), "type": r["network_type"],
            "rx": int(r["received_bytes"]), "tx": int(r["sent_bytes"])} for r in rows]
    check(got == expected, f"{got} against {expected}")


def history(csv_path, json_path):
    rows = rows_of(csv_path, ["timestamp", "download_mbps", "upload_mbps", "ping_ms", "jitter_ms",
                              "download_latency_ms", "upload_latency_ms", "connection", "network_name", "server",
                              "public_ip", "data_used_bytes", "test"])
    with open(json_path, encoding="utf-8") as file:
        expected = json.load(file)
    check(len(rows) == len(expected), f"{len(rows)} rows against {len(expected)}")
    optional_number = lambda text: float(text) if text else None
    for row, stored in zip(rows, expected):
        when = datetime.datetime.fromisoformat(row["timestamp"])
        check(when.tzinfo is not None, f"{row['timestamp']} has no offset")
        check(int(when.timestamp()) == stored["ts"] // 1000, f"{row['timestamp']} against ts {stored['ts']}")
        for column, key in (("download_mbps", "download"), ("upload_mbps", "upload"), ("ping_ms", "ping"),
                            ("jitter_ms", "jitter")):
            check(float(row[column]) == stored[key], f"{column} {row[column]} against {stored[key]}")
        for column, key in (("download_latency_ms", "loaded_ping_down"), ("upload_latency_ms", "loaded_ping_up")):
            check(optional_number(row[column]) == stored.get(key), f"{column} {row[column]} against {stored.get(key)}")
        for column, key in (("connection", "net"), ("network_name", "network_name"), ("server", "server"),
                            ("public_ip", "ip")):
            check(as_written(row[column]) == (stored.get(key) or ""),
                  f"{column} {row[column]!r} against {stored.get(key)!r}")
        check(int(row["data_used_bytes"]) == stored["data_used"], f"data used {row['data_used_bytes']} against {stored}")
        check(row["test"] == ("light" if stored.get("light") else "full"), f"test {row['test']} against {stored}")


{"usage": usage, "networks": networks, "history": history}[sys.argv[1]](*sys.argv[2:])
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
