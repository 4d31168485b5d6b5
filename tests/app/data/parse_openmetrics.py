"""Parses an OpenMetrics exposition from stdin with the prometheus-client package's strict parser
and prints its samples as JSON: {"name{label=value,…}": value}. Exits 1 (the parser's complaint
on stderr) when the text is not valid OpenMetrics."""
import json
import sys

from prometheus_client.openmetrics.parser import text_string_to_metric_families

samples = {}
for family in text_string_to_metric_families(sys.stdin.read()):
    for sample in family.samples:
        labels = ",".join(f"{k}={v}" for k, v in sorted(sample.labels.items()))
        samples[f"{sample.name}{{{labels}}}"] = sample.value
print(json.dumps(samples))
