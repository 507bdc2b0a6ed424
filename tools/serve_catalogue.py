#!/usr/bin/env python3
"""Serves the sample catalogue of the maker's apps on the loopback, the way the game fetches it:
in the cloud storage's REST form and from the plain fallback server, and writes a config that
points the game at it, so the more-apps panel works offline.

    python3 tools/serve_catalogue.py --config /tmp/tidepool-local.json [--port 8765]
    ./play --config /tmp/tidepool-local.json

The catalogue is tools/catalogue/ (its JSON files and SVG icons, drawn to PNG here with
rsvg-convert). Stop it with Ctrl-C.
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CATALOGUE = os.path.join(HERE, 'catalogue')
BUCKET = 'tidepool-catalogue'
PROMO_BUCKET = 'tidepool-promo'


def build_root(root):
    icons = os.path.join(root, 'icons')
    os.makedirs(icons)
    for name in sorted(os.listdir(os.path.join(CATALOGUE, 'icons'))):
        if name.endswith('.svg'):
            subprocess.run(['rsvg-convert', '-w', '180', '-h', '180',
                            os.path.join(CATALOGUE, 'icons', name),
                            '-o', os.path.join(icons, name[:-4] + '.png')], check=True)
    # The same files in the bucket and on the fallback server.
    for place in (BUCKET, 'apps'):
        dest = os.path.join(root, place)
        os.makedirs(dest)
        for name in ('qel_android_all_apps.json', 'qel_ostravel_android_more_apps.json'):
            shutil.copy(os.path.join(CATALOGUE, name), dest)
        shutil.copytree(icons, os.path.join(dest, 'icons'))
    promo = os.path.join(root, PROMO_BUCKET, 'OstravelquenbyIcons')
    os.makedirs(promo)
    shutil.copy(os.path.join(icons, 'tidepool.png'), os.path.join(promo, 'pelloquin.png'))
    with open(os.path.join(root, 'probe'), 'w') as f:
        f.write('ok\n')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--config', required=True, help='where to write the game config')
    parser.add_argument('--port', type=int, default=0, help='port (default: any free one)')
    args = parser.parse_args()
    root = tempfile.mkdtemp(prefix='tidepool-catalogue-')
    server = None
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    try:
        build_root(root)
        server = subprocess.Popen([sys.executable, os.path.join(HERE, 'catalogue_server.py'), root,
                                   '--port', str(args.port)], stdout=subprocess.PIPE, text=True)
        ready = server.stdout.readline().split()
        if not ready or ready[0] != 'ports':
            sys.exit('the catalogue server did not start')
        base = 'http://127.0.0.1:%s' % ready[1]
        config = {
            'catalogueBucket': 'gs://' + BUCKET,
            'promoIconBucket': 'gs://' + PROMO_BUCKET,
            'storageEndpoint': base + '/v0',
            'fallbackServer': base + '/apps/',
            'probeAddress': base + '/probe',
        }
        with open(args.config, 'w') as f:
            json.dump(config, f, indent=2)
        print('serving the sample catalogue at %s; config in %s' % (base, args.config), flush=True)
        server.wait()
    except KeyboardInterrupt:
        pass
    finally:
        if server and server.poll() is None:
            server.terminate()
            server.wait()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == '__main__':
    main()
