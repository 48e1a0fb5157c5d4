#!/usr/bin/env python3
"""Writes the lobby folder's pictures: the face pictures with face.ini, and the portraits.

Usage: make_lobby_assets.py IMAGE_DIR
Writes IMAGE_DIR/face/<n>.bmp, IMAGE_DIR/face/face.ini (code page 936) and
IMAGE_DIR/portrait/<id>_0.bmp.
"""

import os
import sys

import assetlib
import pictures

WHITE = (255, 255, 255)
PORTRAIT_KEY = (0, 128, 128)  # 0x808000 as the image lists take it

# Face number -> (picture, remark). Smileys give (colour, (eyes, mouth)); symbols a kind and colour.
YELLOW = (252, 210, 60)
FACES = [
    (("smiley", YELLOW, ("dot", "smile")), "微笑"),
    (("smiley", YELLOW, ("happy", "grin")), "大笑"),
    (("smiley", YELLOW, ("wink", "smile")), "眨眼"),
    (("smiley", YELLOW, ("dot", "sad")), "难过"),
    (("smiley", (240, 120, 90), ("line", "flat")), "生气"),
    (("smiley", YELLOW, ("big", "o")), "惊讶"),
    (("smiley", YELLOW, ("line", "wave")), "无语"),
    (("smiley", YELLOW, ("heart", "smile")), "喜欢"),
    (("smiley", YELLOW, ("dot", "tongue")), "调皮"),
    (("smiley", YELLOW, ("cross", "flat")), "晕"),
    (("smiley", (170, 210, 250), ("line", "sad")), "委屈"),
    (("smiley", (250, 170, 190), ("happy", "smile")), "害羞"),
    (("smiley", (180, 230, 150), ("cross", "o")), "难受"),
    (("smiley", YELLOW, ("line", "smile")), "得意"),
    (("smiley", YELLOW, ("big", "grin")), "兴奋"),
    (("smiley", (200, 200, 210), ("line", "o")), "困"),
    (("smiley", YELLOW, ("happy", "tongue")), "开心"),
    (("smiley", (250, 140, 60), ("big", "sad")), "害怕"),
    (("smiley", YELLOW, ("wink", "tongue")), "鬼脸"),
    (("smiley", (240, 200, 140), ("dot", "flat")), "发呆"),
    (("symbol", "heart", (220, 30, 60)), "爱心"),
    (("symbol", "star", (250, 200, 30)), "星星"),
    (("symbol", "flower", (240, 90, 150)), "鲜花"),
    (("symbol", "sun", (250, 160, 20)), "太阳"),
    (("symbol", "moon", (230, 200, 60)), "月亮"),
    (("symbol", "drop", (60, 140, 230)), "流汗"),
    (("symbol", "note", (120, 60, 180)), "唱歌"),
    (("symbol", "bolt", (250, 220, 40)), "闪电"),
    (("symbol", "gift", (200, 40, 60)), "礼物"),
    (("symbol", "cup", (220, 170, 40)), "干杯"),
]

SKINS = [(236, 206, 170), (222, 184, 140), (190, 140, 100), (246, 220, 196)]
SHIRTS = [
    (40, 90, 170),
    (170, 40, 50),
    (40, 130, 70),
    (120, 70, 160),
    (210, 140, 30),
    (60, 60, 70),
    (30, 140, 150),
    (200, 90, 130),
]
HAIRS = [(40, 30, 20), (90, 60, 30), (20, 20, 24), (150, 110, 60), (120, 120, 128)]


def face_picture(layout, size):
    if layout[0] == "smiley":
        return pictures.smiley(size, layout[1], layout[2], WHITE)
    return pictures.symbol(size, layout[1], layout[2], WHITE)


def portrait(number, size):
    person = pictures.figure(
        size,
        SKINS[number % 4],
        SHIRTS[number % 8],
        HAIRS[(number * 3) % 5],
        style=(number // 2) % 4,
    )
    return assetlib.harden(person, PORTRAIT_KEY, threshold=96)


def main():
    image_dir = sys.argv[1]
    for e in assetlib.read_catalogue():
        if e.place == "face":
            remarks = []
            for key in e.keys():
                layout, remark = FACES[int(key) - 1]
                assetlib.save_bmp(
                    face_picture(layout, e.size), os.path.join(image_dir, "face", key + ".bmp")
                )
                remarks.append("%s=%s" % (key, remark))
            text = "\r\n".join(["[Remark]"] + remarks + [""])
            assetlib.write_if_changed(
                os.path.join(image_dir, "face", "face.ini"), text.encode("gbk")
            )
        elif e.place == "portrait":
            for key in e.keys():
                assetlib.save_bmp(
                    portrait(int(key), e.size), os.path.join(image_dir, "portrait", key + "_0.bmp")
                )


if __name__ == "__main__":
    main()
