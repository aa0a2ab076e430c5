#!/usr/bin/env python3
"""Checks the number and e-mail formatters against Python.

    check_formatters.py ORACLE_PROGRAM

Numbers: for stored whole numbers in a two-decimal field the printed text
must be format(Decimal(v) / 100, ",.2f") with "," and "." swapped; with no
decimal places format(v, ","), swapped the same way.
E-mail: every "xn--" label of the domain is decoded with the punycode codec;
the decoded address is printed when it is Latin-9 text, the stored one
otherwise and when a label does not decode.
"""
import subprocess
import sys
from decimal import Decimal


def swap(text):
    return text.translate(str.maketrans(",.", ".,"))


def decode_domain(address):
    """The address with its domain decoded, or None when a label fails."""
    local, at, domain = address.rpartition("@")
    labels = []
    for label in domain.split("."):
        if label.startswith("xn--"):
            try:
                label = label[4:].encode("ascii").decode("punycode")
            except (UnicodeError, ValueError):
                return None
            try:
                label.encode("utf-8")
            except UnicodeEncodeError:  # lone surrogates
                return None
        labels.append(label)
    return local + at + ".".join(labels)


def printable_latin9(text):
    try:
        text.encode("iso8859_15")
    except UnicodeEncodeError:
        return False
    return all(ch.isprintable() for ch in text)


# Domains in Unicode, encoded here with the codec; then broken labels as stored.
UNICODE_DOMAINS = [
    "user@münchen.de", "a.b@bücher.example", "x@straße.de", "info@café.fr", "j@österreich.at",
    "m@mañana.es", "e@€uro.eu", "k@испытание.рф", "c@中国.cn", "s@ελλάδα.gr", "z@łódź.pl",
    "mix@sub.müller.de", "two@@düsseldorf.de",
]
STORED = ["plain@example.de", "user@xn--mnchen-3ya.de", "bad@xn--a-ecp-.de", "bad2@xn--99999999999a.de",
          "upper@XN--MNCHEN-3YA.de", "nolabel@xn--.de", "noat.xn--mnchen-3ya.de"]


def encode(address):
    local, at, domain = address.rpartition("@")
    labels = []
    for label in domain.split("."):
        if label.isascii():
            labels.append(label)
        else:
            labels.append("xn--" + label.encode("punycode").decode("ascii"))
    return local + at + ".".join(labels)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    cases = []
    for v in range(-200000, 200001, 7):
        cases.append((f"zahl\t2\t{v}", swap(format(Decimal(v) / 100, ",.2f"))))
        cases.append((f"zahl\t0\t{v}", swap(format(v, ","))))
    for address in [encode(a) for a in UNICODE_DOMAINS] + STORED:
        decoded = decode_domain(address)
        expected = decoded if decoded is not None and printable_latin9(decoded) else address
        cases.append((f"email\t{address}", expected))
    stdin = "".join(c[0] + "\n" for c in cases)
    run = subprocess.run([sys.argv[1]], input=stdin.encode("utf-8"), capture_output=True, check=True)
    lines = run.stdout.decode("utf-8").split("\n")
    failures = 0
    for (given, expected), got in zip(cases, lines):
        if got != expected:
            failures += 1
            if failures <= 20:
                print(f"{given!r}: expected {expected!r}, got {got!r}")
    if len(lines) != len(cases) + 1:
        print(f"expected {len(cases)} lines, got {len(lines) - 1}")
        failures += 1
    print(f"{len(cases)} cases, {failures} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
