#!/usr/bin/env python3
"""Writes ghost-record JSON files of runs along a track's centre line, for the replay screenshot:
   replay-runs.py TRACK.json OUTDIR [COUNT]  ->  OUTDIR/run0.json ... (encode with montaro-tools ghost encode)."""
import json
import math
import sys

track = json.load(open(sys.argv[1]))
out = sys.argv[2]
count = int(sys.argv[3]) if len(sys.argv) > 3 else 3
points = [(p[0], p[1], p[2], p[3]) for p in track["Points"]]
points.append(points[0])
segments = []
for a, b in zip(points, points[1:]):
    length = math.dist(a[:3], b[:3])
    if length > 0:
        segments.append((a, b, length))
lap = sum(s[2] for s in segments)


def at(distance):
    distance %= lap
    for a, b, length in segments:
        if distance <= length:
            t = distance / length
            return [a[i] + (b[i] - a[i]) * t for i in range(3)], (b[0] - a[0], b[2] - a[2]), a[3]
        distance -= length
    a, b, _ = segments[-1]
    return list(b[:3]), (b[0] - a[0], b[2] - a[2]), b[3]


names = ["Ari", "Mara", "Teo", "Ines", "Bo", "Lin", "Kai", "Ren"]
for n in range(count):
    speed = 24.0 + 0.3 * n
    lateral = (n - (count - 1) / 2) * 2.5
    frames = []
    duration = 40.0
    t = 0.0
    while t <= duration + 1e-6:
        position, direction, width = at(speed * t + 9.0 * n)
        heading = math.atan2(direction[0], direction[1])
        position[0] += math.cos(heading) * lateral
        position[2] -= math.sin(heading) * lateral
        position[1] += 0.4
        frames.append({"Time": round(t, 3), "Position": position,
                       "RotationEuler": [0.0, math.degrees(heading) % 360.0, 0.0]})
        t += 0.25
    record = {"version": 6, "RacerId": 100 + n, "RacerName": names[n], "RacerNumberData": 0,
              "CarId": 1, "CarSkinID": 0, "CarColorPrimaryId": n % 4, "CarColorSecondaryId": (n + 1) % 4,
              "CarColorTertiaryId": 0, "CarDecalID": 0, "CarDecalPositionsVariantID": 0,
              "CarRoofDecorationID": 0, "CarRoofDecorationPositionsVariantID": 0,
              "RaceTime": duration, "Frames": frames}
    json.dump(record, open(f"{out}/run{n}.json", "w"))
