#!/usr/bin/env python3
"""Makes assets/geo/dren_couverture_zq.geojson, the regional directorates' coverage shapes.

The country's outline comes from Natural Earth (public domain) as the npm package world-atlas
ships it (TopoJSON, 1:10m). The country is split into one region per regional directorate: each
point of the country goes to the directorate whose chief town is nearest (a Voronoi split around
the chief towns' real coordinates). The shapes are therefore approximate: they follow the national
border but not the real administrative limits between regions.

    scripts/make_coverage.py                      # fetches world-atlas with `npm pack`
    scripts/make_coverage.py --atlas countries-10m.json --out assets/geo/dren_couverture_zq.geojson

Python 3 standard library only.
"""

import argparse
import json
import math
import pathlib
import subprocess
import tarfile
import tempfile

ATLAS_PACKAGE = "world-atlas@2.0.2"
COUNTRY_ID = "384"  # ISO 3166-1 numeric code of Côte d'Ivoire

# One row per regional directorate: the codes are those of the server's region list (the fake
# server's "regions" table), the chief towns' coordinates are the real ones.
REGIONS = [
    {"region_code": "ABJ", "libelle": "Abidjan", "chef_lieu": "Abidjan", "lat": 5.3364, "lon": -4.0267},
    {"region_code": "BKE", "libelle": "Bouaké", "chef_lieu": "Bouaké", "lat": 7.6899, "lon": -5.0318},
]


def fetch_atlas(folder):
    subprocess.run(["npm", "pack", ATLAS_PACKAGE, "--silent"], cwd=folder, check=True,
                   stdout=subprocess.DEVNULL)
    archive = next(pathlib.Path(folder).glob("world-atlas-*.tgz"))
    with tarfile.open(archive) as tar:
        member = tar.getmember("package/countries-10m.json")
        return json.load(tar.extractfile(member))


def decode_arcs(topology):
    """Absolute [lon, lat] points of every arc (quantised, delta-encoded positions)."""
    transform = topology.get("transform")
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for position in arc:
            if transform:
                x += position[0]
                y += position[1]
                sx, sy = transform["scale"]
                tx, ty = transform["translate"]
                points.append([x * sx + tx, y * sy + ty])
            else:
                points.append(list(position[:2]))
        arcs.append(points)
    return arcs


def ring_of(indices, arcs):
    ring = []
    for index in indices:
        points = arcs[index] if index >= 0 else list(reversed(arcs[~index]))
        ring.extend(points if not ring else points[1:])
    return ring


def country_polygons(topology, country_id):
    arcs = decode_arcs(topology)
    for geometry in topology["objects"]["countries"]["geometries"]:
        if str(geometry.get("id")) != country_id:
            continue
        if geometry["type"] == "Polygon":
            return [[ring_of(r, arcs) for r in geometry["arcs"]]]
        return [[ring_of(r, arcs) for r in polygon] for polygon in geometry["arcs"]]
    raise SystemExit(f"country {country_id} not found in the atlas")


def clip(ring, keep):
    """Sutherland–Hodgman: the part of a closed ring where keep(point) >= 0."""
    out = []
    count = len(ring)
    for i in range(count):
        current, following = ring[i], ring[(i + 1) % count]
        a, b = keep(current), keep(following)
        if a >= 0:
            out.append(current)
        if (a >= 0) != (b >= 0):
            t = a / (a - b)
            out.append([current[0] + t * (following[0] - current[0]),
                        current[1] + t * (following[1] - current[1])])
    return out


def region_shapes(polygons, region, others):
    # Distances on a plane where a degree of longitude is shortened by the latitude's cosine.
    scale = math.cos(math.radians(region["lat"]))

    def nearer_than(other):
        ax, ay = region["lon"] * scale, region["lat"]
        bx, by = other["lon"] * scale, other["lat"]

        def keep(point):
            px, py = point[0] * scale, point[1]
            return ((px - bx) ** 2 + (py - by) ** 2) - ((px - ax) ** 2 + (py - ay) ** 2)

        return keep

    shapes = []
    for polygon in polygons:
        outer = polygon[0][:-1] if polygon[0][0] == polygon[0][-1] else polygon[0]
        for other in others:
            outer = clip(outer, nearer_than(other))
            if len(outer) < 3:
                break
        if len(outer) >= 3:
            ring = [[round(lon, 5), round(lat, 5)] for lon, lat in outer]
            ring.append(ring[0])
            shapes.append([ring])
    return shapes


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--atlas", help="world-atlas countries-10m.json (default: npm pack)")
    parser.add_argument("--out", default=str(pathlib.Path(__file__).resolve().parent.parent /
                                             "assets/geo/dren_couverture_zq.geojson"))
    arguments = parser.parse_args()

    if arguments.atlas:
        with open(arguments.atlas, encoding="utf-8") as file:
            topology = json.load(file)
    else:
        with tempfile.TemporaryDirectory() as folder:
            topology = fetch_atlas(folder)

    polygons = country_polygons(topology, COUNTRY_ID)
    features = []
    for region in REGIONS:
        others = [r for r in REGIONS if r is not region]
        shapes = region_shapes(polygons, region, others)
        geometry = ({"type": "Polygon", "coordinates": shapes[0]} if len(shapes) == 1
                    else {"type": "MultiPolygon", "coordinates": shapes})
        features.append({
            "type": "Feature",
            "properties": {"region_code": region["region_code"], "libelle": region["libelle"],
                           "chef_lieu": region["chef_lieu"]},
            "geometry": geometry,
        })
    collection = {"type": "FeatureCollection", "features": features}
    with open(arguments.out, "w", encoding="utf-8") as file:
        json.dump(collection, file, ensure_ascii=False, separators=(",", ":"))
        file.write("\n")
    print(f"{arguments.out}: {len(features)} regions")


if __name__ == "__main__":
    main()
