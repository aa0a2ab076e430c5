#!/usr/bin/env python3
"""Writes version-4 UUIDs drawn by Python's uuid.uuid4() as a C++ list of
text literals, each checked by uuid.UUID to be version 4 of the RFC 4122
variant. Run by hand:

    /usr/bin/python3 tests/frame_pipeline/oracle/gen_uuids.py > tests/frame_pipeline/UuidVectors.inc
"""
import uuid

print("// Version-4 UUIDs from Python's uuid.uuid4(); written by oracle/gen_uuids.py.")
for _ in range(24):
    u = uuid.uuid4()
    text = str(u)
    assert uuid.UUID(text).version == 4 and uuid.UUID(text).variant == uuid.RFC_4122
    print(f'"{text}",')
